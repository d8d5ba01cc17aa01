#include "app/PartialPresent.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

namespace Tavrel::App {

namespace {

// Whether a space-separated list of extension names holds `name` whole.
bool HasExtension(const char* list, std::string_view name) {
    if (!list) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

} // namespace

bool PartialPresent::Open(SDL_Renderer* renderer) {
    copy = nullptr;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strcmp(info.name, "opengl") != 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
    // SDL's X11 backend draws OpenGL through GLX unless told to use EGL; the current GLX
    // context is then the renderer's.
    using Extensions = const char* (*)(void* display, int screen);
    auto display = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto drawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!display || !drawable || !extensions) return false;
    SDL_RenderFlush(renderer);  // makes the renderer's context current
    void* d = display();
    if (!d || drawable() == 0) return false;
    if (!HasExtension(extensions(d, 0), "GLX_MESA_copy_sub_buffer")) return false;
    auto copySubBuffer = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!copySubBuffer) return false;
    currentDisplay = display;
    currentDrawable = drawable;
    copy = copySubBuffer;
    return true;
}

void PartialPresent::Show(SDL_Renderer* renderer, int x, int y, int w, int h, int outputHeight) const {
    if (!copy || w <= 0 || h <= 0) return;
    SDL_RenderFlush(renderer);
    void* d = currentDisplay();
    const unsigned long drawable = currentDrawable();
    if (!d || drawable == 0) return;
    // GLX counts rows from the bottom.
    copy(d, drawable, x, outputHeight - (y + h), w, h);
}

} // namespace Tavrel::App
