#include "app/EarlyWindow.h"

#include <SDL_syswm.h>

#include <cstring>
#include <filesystem>

#if defined(SDL_VIDEO_DRIVER_X11) && M3_EARLY_X11_WINDOW
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>
#endif

namespace Tavrel::App {

#if defined(SDL_VIDEO_DRIVER_X11) && M3_EARLY_X11_WINDOW

namespace {

// SDL's connection to the server, and the window made on it.
Display* sdlDisplay = nullptr;
::Window ownWindow = 0;

// SDL's connection, found through a hidden window of its own (a millisecond): the game's
// window is made on that connection, so that the messages a window manager sends to a
// window's maker (the close button's, its pings) reach SDL.
Display* SdlDisplay() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (!probe) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Display* display = nullptr;
    if (SDL_GetWindowWMInfo(probe, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
    SDL_DestroyWindow(probe);
    return display;
}

// The pixel of `colour` in the screen's default visual.
unsigned long Pixel(Display* display, int screen, SDL_Color colour) {
    XColor c{};
    c.red = static_cast<unsigned short>(colour.r * 257);
    c.green = static_cast<unsigned short>(colour.g * 257);
    c.blue = static_cast<unsigned short>(colour.b * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(display, DefaultColormap(display, screen), &c)) return c.pixel;
    return BlackPixel(display, screen);
}

void SetAtoms(Display* display, ::Window window, const char* property, const char* const* names, int count) {
    Atom atoms[4];
    for (int i = 0; i < count; ++i) atoms[i] = XInternAtom(display, names[i], False);
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(atoms), count);
}

void SetCardinal(Display* display, ::Window window, const char* property, long value) {
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&value), 1);
}

} // namespace

SDL_Window* OpenEarlyWindow(const std::string& title, int width, int height, SDL_Color colour) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0 || ownWindow) return nullptr;
    Display* display = SdlDisplay();
    if (!display) return nullptr;
    const int screen = DefaultScreen(display);

    // Centred on the first display, as SDL places a new window.
    SDL_Rect bounds{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    SDL_GetDisplayBounds(0, &bounds);
    const int x = bounds.x + (bounds.w - width) / 2;
    const int y = bounds.y + (bounds.h - height) / 2;

    // The server paints the background itself when the window maps: the first frame, at once.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = Pixel(display, screen, colour);
    attributes.border_pixel = 0;
    const ::Window window =
        XCreateWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixel | CWBorderPixel, &attributes);
    if (!window) return nullptr;

    // What SDL tells the window manager about a window of its own.
    XSizeHints* size = XAllocSizeHints();
    size->flags = USPosition;
    size->x = x;
    size->y = y;
    XWMHints* wm = XAllocWMHints();
    wm->flags = InputHint | StateHint;
    wm->input = True;
    wm->initial_state = NormalState;
    XClassHint* classHint = XAllocClassHint();
    std::error_code ec;
    std::string name = std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
    if (name.empty()) name = "match3";
    if (const char* app = SDL_GetHint(SDL_HINT_APP_NAME); app && *app) name = app;
    classHint->res_name = name.data();
    classHint->res_class = name.data();
    XSetWMProperties(display, window, nullptr, nullptr, nullptr, 0, size, wm, classHint);
    XFree(size);
    XFree(wm);
    XFree(classHint);
    SetCardinal(display, window, "_NET_WM_PID", static_cast<long>(getpid()));
    const char* normal[] = {"_NET_WM_WINDOW_TYPE_NORMAL"};
    SetAtoms(display, window, "_NET_WM_WINDOW_TYPE", normal, 1);
    if (SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, SDL_TRUE))
        SetCardinal(display, window, "_NET_WM_BYPASS_COMPOSITOR", 1);
    const char* protocols[] = {"WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING"};
    SetAtoms(display, window, "WM_PROTOCOLS", protocols,
             SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_NET_WM_PING, SDL_TRUE) ? 3 : 2);
    const long dndVersion = 5;
    XChangeProperty(display, window, XInternAtom(display, "XdndAware", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dndVersion), 1);

    // The events SDL asks for on a window it makes.
    XSelectInput(display, window,
                 FocusChangeMask | EnterWindowMask | LeaveWindowMask | ExposureMask | ButtonPressMask |
                     ButtonReleaseMask | PointerMotionMask | KeyPressMask | KeyReleaseMask | PropertyChangeMask |
                     StructureNotifyMask | KeymapStateMask);
    XSync(display, False);
    SDL_Window* made = SDL_CreateWindowFrom(reinterpret_cast<const void*>(window));
    if (!made) {
        XDestroyWindow(display, window);
        XFlush(display);
        return nullptr;
    }
    SDL_SetWindowTitle(made, title.c_str());
    SDL_SetWindowResizable(made, SDL_TRUE);
    sdlDisplay = display;
    ownWindow = window;
    SDL_ShowWindow(made);
    return made;
}

void CloseEarlyWindow(SDL_Window* window) {
    // SDL leaves a window it did not make; the connection is SDL's and stays open.
    if (window) SDL_DestroyWindow(window);
    if (!ownWindow) return;
    XDestroyWindow(sdlDisplay, ownWindow);
    XFlush(sdlDisplay);
    sdlDisplay = nullptr;
    ownWindow = 0;
}

#else

SDL_Window* OpenEarlyWindow(const std::string&, int, int, SDL_Color) { return nullptr; }
void CloseEarlyWindow(SDL_Window* window) {
    if (window) SDL_DestroyWindow(window);
}

#endif

} // namespace Tavrel::App
