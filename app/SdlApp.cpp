#include "app/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/RenderSystem.h"
#include "engine/SdlContext.h"

namespace Tavrel::App {

std::string WhyNoDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return std::string("SDL_VIDEODRIVER is '") + driver + "', which has no screen";
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!driver && (!x11 || !*x11) && (!wayland || !*wayland)) return "no display is available (DISPLAY is not set)";
    return {};
}

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

// Mouse coordinates are in window points; the world works in drawable pixels (high DPI).
Engine::Vec2 ToPixels(SDL_Window* window, SDL_Renderer* renderer, int x, int y) {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    return {static_cast<float>(x) * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
            static_cast<float>(y) * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1))};
}

void Forward(Engine::World& world, const SDL_Event& e, SDL_Window* window, SDL_Renderer* renderer, bool& quit) {
    auto& input = world.input;
    switch (e.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) input.QueuePointerDown(ToPixels(window, renderer, e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input.QueuePointerUp(ToPixels(window, renderer, e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION: input.QueuePointerMove(ToPixels(window, renderer, e.motion.x, e.motion.y)); break;
    case SDL_MOUSEWHEEL: {
        const float notches = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        if (notches != 0.0f) input.QueueScroll(notches);
        break;
    }
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.QueueBackKey();
        else input.QueueAnyKey();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetApplicationFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetApplicationFocus(false);
        break;
    case SDL_APP_WILLENTERBACKGROUND: world.SetApplicationPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: world.SetApplicationPaused(false); break;
    default: break;
    }
}

} // namespace

int RunWindowed(Engine::World& world, const WindowOptions& options) {
    if (std::string why = WhyNoDisplay(); !why.empty()) {
        std::fprintf(stderr,
                     "match3: cannot open a window: %s. To run headless, try: match3 screenshot out.png\n",
                     why.c_str());
        return 1;
    }
    if (options.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!Engine::SdlContext::EnsureVideo()) {
        std::fprintf(stderr, "match3: cannot open a window: %s. To run headless, try: match3 screenshot out.png\n",
                     SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Window w;
    w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) {
        std::fprintf(stderr, "match3: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    bool vsync = false;
    if (!options.software) {
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        vsync = w.renderer != nullptr;
    }
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) {
        std::fprintf(stderr, "match3: cannot draw in the window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_BLEND);

    auto& platform = world.platform;
    platform.urlOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
        platform.displayWidth = mode.w;
        platform.displayHeight = mode.h;
    }

    Engine::RenderSystem renderer;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool quit = false;
    while (!quit && !platform.QuitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Forward(world, e, w.window, w.renderer, quit);
        if (platform.sleepTimeout < 0) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();

        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(w.renderer, &pw, &ph);
        platform.screenWidth = pw;
        platform.screenHeight = ph;

        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger) must not fast-forward the game.
        const double dt = std::min(0.1, static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        world.Step(static_cast<float>(dt));
        renderer.Render(world, w.renderer, pw, ph);
        SDL_RenderPresent(w.renderer);

        const int fps = world.clock.targetFrameRate;
        if (fps > 0) {
            const double target = 1.0 / fps;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            // With vsync the display paces us; without it, sleep off the rest of the frame.
            if (!vsync && spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
    }
    return 0;
}

} // namespace Tavrel::App
