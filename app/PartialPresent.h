#pragma once

struct SDL_Renderer;

namespace Tavrel::App {

// Shows parts of an OpenGL window's back buffer without swapping it, where the driver can
// (Mesa's GLX_MESA_copy_sub_buffer on X11, which every Mesa driver has, llvmpipe too). The
// back buffer then keeps the frame between frames like the software renderer's window
// surface does: a frame is drawn only where it changed, and only that part is sent to the
// screen. Without it, the frame is kept in a render texture copied whole to the screen and
// swapped every time anything changed, which on a renderer without a GPU costs more than
// drawing the change itself.
class PartialPresent {
public:
    // Looks for the way on the renderer's current context; false when there is none.
    bool Open(SDL_Renderer* renderer);
    bool Available() const { return copy != nullptr; }
    // Sends the rectangle (in pixels from the top left of an output `outputHeight` high) of
    // the back buffer to the window. The renderer's drawing is flushed first.
    void Show(SDL_Renderer* renderer, int x, int y, int w, int h, int outputHeight) const;

private:
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    CurrentDisplay currentDisplay = nullptr;
    CurrentDrawable currentDrawable = nullptr;
    CopySubBuffer copy = nullptr;
};

} // namespace Tavrel::App
