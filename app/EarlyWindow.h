#pragma once

#include <SDL.h>

#include <string>

namespace Tavrel::App {

// A window that is up before OpenGL is loaded. SDL makes an OpenGL window only once the
// driver is loaded and has made a trial context (50-100 ms with Mesa), and a plain window
// it takes down and puts up again when an OpenGL renderer opens on it. On X11 the game makes
// the window itself, as SDL would, already filled with `colour`, and hands it to SDL; the
// renderer then opens on it in place. Returns nullptr where that cannot be done (another
// video driver, an error): make the window the usual way then.
SDL_Window* OpenEarlyWindow(const std::string& title, int width, int height, SDL_Color colour);

// Closes a window OpenEarlyWindow made (after its renderer is gone).
void CloseEarlyWindow(SDL_Window* window);

} // namespace Tavrel::App
