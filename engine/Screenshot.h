#pragma once

#include <memory>
#include <string>

#include "engine/Fwd.h"
#include "engine/RenderSystem.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace Tavrel::Engine {

// Drawing without a window: SDL's software renderer on a surface in memory. Deterministic
// and needs no display (works with SDL_VIDEODRIVER=dummy). Keep one to draw many frames
// (pictures are uploaded once, like on a window).
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool IsValid() const { return renderer != nullptr; }
    const std::string& Error() const { return error; }
    int Width() const;
    int Height() const;

    // Sets the world's screen size to the target's and draws one frame.
    bool Render(World& world);
    SDL_Surface* Surface() const { return surface; }
    RenderSystem& Renderer() { return *system; }
    SDL_Renderer* SdlRenderer() const { return renderer; }
    // Writes the last frame as PNG (through a temporary file, so a reader never sees half).
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RenderSystem> system;
    std::string error;
};

// Draws one frame of `world` at `width` x `height` (setting its platform's screen size to
// that) and saves it as PNG. False, with `error` filled, when it cannot.
bool SaveScreenshot(World& world, const std::string& pngPath, int width, int height, std::string* error = nullptr);

} // namespace Tavrel::Engine
