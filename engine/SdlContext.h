#pragma once

namespace Tavrel::Engine {

// SDL, SDL_image and SDL_ttf are started lazily, once per process, by whoever needs them
// first (the frame loop, a screenshot, a test). Each call is cheap after the first and
// returns whether that part is usable; nothing is ever shut down, so textures and fonts
// cached for the whole run stay valid.
class SdlContext {
public:
    // The SDL core with its video subsystem (a window, or the dummy driver in tests).
    static bool EnsureVideo();
    // PNG and SVG decoding (SVG is built into SDL_image, PNG needs its loader started).
    static bool EnsureImage();
    static bool EnsureTtf();
};

} // namespace Tavrel::Engine
