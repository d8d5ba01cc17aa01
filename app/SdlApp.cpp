#include "app/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <memory>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <ctime>

#include <sys/resource.h>

#include "app/EarlyWindow.h"
#include "engine/AtomicFile.h"
#include "engine/Input.h"
#include "engine/MediaLibraries.h"
#include "engine/HeapUse.h"
#include "engine/Platform.h"
#include "engine/RenderSystem.h"
#include "engine/SdlContext.h"
#include "engine/Texture.h"
#include "app/PartialPresent.h"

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
    bool early = false;  // made by OpenEarlyWindow
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (early) CloseEarlyWindow(window);
        else if (window) SDL_DestroyWindow(window);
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
        // F11 (and Alt+Enter) switch between the window and the whole screen.
        if (e.key.keysym.sym == SDLK_F11 ||
            (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
            const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
        }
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

namespace {

// Seconds of rasterising new pictures a frame may take; the rest waits for the next frames.
constexpr double kRasterBudget = 0.02;
// Seconds a frame may spend making the software renderer's prepared copies.
constexpr double kPreparingBudget = 0.004;

// Draws on the window so that the pixels of the last frame stay: a still screen is not drawn
// again, and a frame in which little moves is drawn only where it moved.
//  - software: SDL's software renderer straight on the window's surface, whose changed parts
//    are sent to the screen alone;
//  - accelerated, where the driver can show parts of the back buffer (Mesa on X11): straight
//    on the back buffer, which is never swapped, with only its changed parts sent;
//  - accelerated otherwise: a render texture that keeps the frame, copied to the screen when
//    it changed.
class Presenter {
public:
    Presenter(SDL_Window* window, bool software) : window(window), software(software) {
        system.incremental = true;
        // A screen full of new art is rasterised over several frames of this much.
        system.rasterBudget = kRasterBudget;
        system.preparingBudget = kPreparingBudget;
        system.rasteriseInBackground = true;
    }
    ~Presenter() { Drop(); }

    bool Open() {
        if (!software) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (renderer) {
                SDL_RendererInfo info{};
                SDL_GetRendererInfo(renderer, &info);
                if (!(info.flags & SDL_RENDERER_TARGETTEXTURE)) system.incremental = false;
                if (partial.Open(renderer)) system.incremental = true;
                return true;
            }
            software = true;
        }
        return OpenSoftware();
    }

    SDL_Renderer* Renderer() const { return renderer; }

    // The window was resized or shown again: the next frame is drawn whole.
    void Invalidate() { system.Invalidate(); }
    // The screen has gone still: copies it no longer shows go.
    void Settle() { system.Settle(); }
    // The window changed size: a software renderer moves to the window's new surface (which
    // may even sit at the old one's address, so the pointer alone does not tell).
    void Resized() {
        resized = true;
        system.Invalidate();
    }

    // Before a frame: the renderer draws on the window as it is now, so its output size is
    // the size the world lays itself out for.
    bool Ready() {
        if (software && (resized || SDL_GetWindowSurface(window) != windowSurface)) {
            resized = false;
            Drop();
            return OpenSoftware();
        }
        if (resized && renderer && partial.Available()) {
            // The back buffer keeps its old size until it is swapped once: swap a cleared one,
            // and this frame is drawn whole on the buffer of the window's new size.
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            system.Invalidate();
        }
        resized = false;
        return renderer != nullptr;
    }

    // Draws the frame and shows what changed. Returns false when nothing changed.
    bool Draw(Engine::World& world, int& pw, int& ph) {
        if (!Ready()) return false;
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        if (pw <= 0 || ph <= 0) return false;
        if (!software && system.incremental && !partial.Available()) {
            if (!frame || frameW != pw || frameH != ph) {
                if (frame) SDL_DestroyTexture(frame);
                frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph);
                frameW = pw;
                frameH = ph;
                // Copied 1:1 to the screen: filtering would change nothing but its cost.
                if (frame) SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
                system.Invalidate();
                if (!frame) system.incremental = false;
            }
        }
        if (frame) SDL_SetRenderTarget(renderer, frame);
        system.Render(world, renderer, pw, ph);
        if (frame) SDL_SetRenderTarget(renderer, nullptr);
        if (!system.LastFrameChanged()) return false;
        if (software) {
            SDL_RenderFlush(renderer);
            std::vector<SDL_Rect> rects;
            for (const auto& r : system.LastDamage()) rects.push_back({r.x, r.y, r.w, r.h});
            SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
        } else if (partial.Available()) {
            for (const auto& r : system.LastDamage()) partial.Show(renderer, r.x, r.y, r.w, r.h, ph);
        } else {
            if (frame) {
                SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(renderer, frame, nullptr, nullptr);
            }
            SDL_RenderPresent(renderer);
        }
        return true;
    }

    long long DamagedPixels() const { return system.LastDamagedPixels(); }
    // The last frame was not drawn: its art is still being rasterised.
    bool Deferred() const { return system.LastFrameDeferred(); }

    void ShowPlainFrame(Uint8 r, Uint8 g, Uint8 b) {
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderClear(renderer);
        if (software) {
            SDL_RenderFlush(renderer);
            SDL_UpdateWindowSurface(window);
        } else {
            SDL_RenderPresent(renderer);
        }
        system.Invalidate();
    }

private:
    bool OpenSoftware() {
        windowSurface = SDL_GetWindowSurface(window);
        renderer = windowSurface ? SDL_CreateSoftwareRenderer(windowSurface) : nullptr;
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) return false;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        system.Invalidate();
        return true;
    }

    void Drop() {
        if (frame) SDL_DestroyTexture(frame);
        frame = nullptr;
        if (renderer) {
            // The pictures uploaded to it go first.
            Engine::RenderSystem::ReleaseRenderer(renderer);
            SDL_DestroyRenderer(renderer);
        }
        renderer = nullptr;
        windowSurface = nullptr;
    }

    SDL_Window* window;
    bool software;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* windowSurface = nullptr;
    SDL_Texture* frame = nullptr;
    PartialPresent partial;
    int frameW = 0, frameH = 0;
    bool resized = false;
    Engine::RenderSystem system;
};

// Processor time this thread has used, in ms.
double ThreadCpuMs() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0.0;
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

// How often this thread so far gave up the processor to wait (for a lock, the display
// server, the disk) and how often it was put aside for other programs (a busy machine).
struct ThreadSwitches {
    long waits = 0, preempted = 0;
};
ThreadSwitches ThreadSwitchCounts() {
    rusage use{};
    if (getrusage(RUSAGE_THREAD, &use) != 0) return {};
    return {use.ru_nvcsw, use.ru_nivcsw};
}

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// While nothing is scheduled, the loop still looks every so often, for behaviours that watch
// the clock in Update without asking for a frame.
constexpr double kLongestSleep = 0.5;
// A long stall (a dragged window, a debugger) must not fast-forward the game.
constexpr double kLongestStep = 0.1;

// Starts SDL's video for a window. On X11, SDL opens an input method for typed text, and
// Xlib's own one reads the locale's whole table of compose sequences (half a megabyte of
// text for a UTF-8 locale, some 12 ms, a good half of the video's start) before the window
// can open. The game takes no typed text, only keys, which do not go through it, so the
// table is left empty for this one process while SDL opens it; the variable is then put
// back as it was, so that a browser the game opens has its own.
bool StartVideo() {
    const char* given = std::getenv("XCOMPOSEFILE");
    const std::string previous = given ? given : "";
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    const bool ok = Engine::SdlContext::EnsureVideo();
    if (given) setenv("XCOMPOSEFILE", previous.c_str(), 1);
    else unsetenv("XCOMPOSEFILE");
    return ok;
}

// While the world's first frame waits for its pictures, it is tried again as soon as one of
// them is in, not a whole frame later: the worker sends this event then. (Later frames keep
// the frame rate: one that waits for a picture grown for its new size would otherwise come
// sooner, at a size grown again, and have the picture drawn at every size of its growth.)
std::atomic<Uint32> pictureInEvent{0};
std::atomic<bool> frameWaitsForPictures{false};
void PictureIn() {
    if (!frameWaitsForPictures.exchange(false)) return;
    SDL_Event e{};
    e.type = pictureInEvent.load();
    SDL_PushEvent(&e);
}

} // namespace

int RunWindowed(Engine::World& world, const WindowOptions& options) {
    return RunWindowed(options, [&world](int&) { return &world; });
}

int RunWindowed(const WindowOptions& options, const WorldMaker& makeWorld) {
    Engine::World* made = nullptr;
    std::vector<LoadStep> steps{{"world", [&](int& exitCode) { return (made = makeWorld(exitCode)) != nullptr; }}};
    return RunWindowed(options, steps, [&made] { return made; });
}

int RunWindowed(const WindowOptions& options, const std::vector<LoadStep>& steps,
                const std::function<Engine::World*()>& loaded) {
    if (std::string why = WhyNoDisplay(); !why.empty()) {
        std::fprintf(stderr,
                     "match3: cannot open a window: %s. To run headless, try: match3 screenshot out.png\n",
                     why.c_str());
        return 1;
    }
    // Before any thread starts: the picture worker's frees then serve the whole game.
    Engine::HeapUse::ShareOneHeap();
    Engine::HeapUse::MapLargeBlocksApart();
    Engine::HeapUse::FewerProcessorGlThreads();
    if (options.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!StartVideo()) {
        std::fprintf(stderr, "match3: cannot open a window: %s. To run headless, try: match3 screenshot out.png\n",
                     SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The colour behind the game, the first frame's.
    constexpr Uint8 kPlain[3] = {0x1A, 0x10, 0x2E};
    Window w;
    // A window meant for OpenGL is up, in that colour, before OpenGL loads (see EarlyWindow.h);
    // where it cannot be, it is made for OpenGL from the start: SDL would otherwise take a
    // plain window down and put up another when the renderer opens, a visible blink.
    const Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.software) {
        w.window = OpenEarlyWindow(options.title, options.width, options.height, {kPlain[0], kPlain[1], kPlain[2], 255});
        w.early = w.window != nullptr;
    }
    if (!options.software && !w.window)
        w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, windowFlags | SDL_WINDOW_OPENGL);
    if (!w.window)
        w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, windowFlags);
    if (!w.window) {
        std::fprintf(stderr, "match3: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // The frame log is kept in memory and written when the window closes, to a temporary file
    // renamed over the target, like every file the command line writes: a full disk leaves
    // the old log as it was. A folder that is not there is said at once, not after the play.
    std::string frameLog;
    std::string* log = nullptr;
    if (!options.frameLog.empty()) {
        const std::filesystem::path target(options.frameLog);
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec) || std::filesystem::is_directory(target, ec)) {
            std::fprintf(stderr, "match3: cannot write the frame log '%s': %s\n", options.frameLog.c_str(),
                         std::filesystem::is_directory(target, ec) ? "it is a folder" : "no such folder");
            return 1;
        }
        frameLog = "frame,at_ms,gap_ms,step_ms,draw_ms,work_ms,drawn_pixels,cpu_ms,waits,preempted,part\n";
        log = &frameLog;
    }
    auto presenter = std::make_unique<Presenter>(w.window, options.software);
    if (!presenter->Open()) {
        std::fprintf(stderr, "match3: cannot draw in the window: %s\n", SDL_GetError());
        return 1;
    }
    const Uint64 began = SDL_GetPerformanceCounter();
    auto writeLog = [&]() {
        if (!log) return true;
        std::string error;
        if (Engine::WriteFileAtomically(options.frameLog, *log, &error)) return true;
        std::fprintf(stderr, "match3: cannot write the frame log: %s\n", error.c_str());
        return false;
    };
    // Beside the wall time, the processor time the frame's work took: on a busy machine the
    // two part, and the second says what the game itself costs. A long frame with little
    // processor time either waited for something (waits) or was put aside (preempted).
    double cpuBefore = ThreadCpuMs();
    ThreadSwitches switchesBefore = ThreadSwitchCounts();
    auto logFrame = [&](std::uint64_t frame, Uint64 start, double gap, Uint64 drawStart, Uint64 end, long long pixels,
                        const char* part = "") {
        if (!log) return;
        const double cpu = ThreadCpuMs();
        const ThreadSwitches switches = ThreadSwitchCounts();
        char line[240];
        const int n = std::snprintf(line, sizeof line, "%llu,%.2f,%.2f,%.2f,%.2f,%.2f,%lld,%.2f,%ld,%ld,%s\n",
                                    static_cast<unsigned long long>(frame), Seconds(start - began) * 1000.0,
                                    gap * 1000.0, Seconds(drawStart - start) * 1000.0, Seconds(end - drawStart) * 1000.0,
                                    Seconds(end - start) * 1000.0, pixels, cpu - cpuBefore,
                                    switches.waits - switchesBefore.waits, switches.preempted - switchesBefore.preempted,
                                    part);
        cpuBefore = cpu;
        switchesBefore = switches;
        if (n > 0) log->append(line, std::min(static_cast<std::size_t>(n), sizeof line - 1));
    };
    // A first frame at once, in the colour behind the game, while the game gets ready: each
    // part of the loading is a frame of its own, and the window answers between them.
    presenter->ShowPlainFrame(kPlain[0], kPlain[1], kPlain[2]);
    // The picture, font and sound libraries load beside the first parts of the game (not
    // before the window: mapping them beside the window's start-up slowed it).
    Engine::MediaLibraries::LoadSoon();
    std::uint64_t frames = 0;
    Uint64 lastStep = began;
    for (const LoadStep& step : steps) {
        const Uint64 start = SDL_GetPerformanceCounter();
        int exitCode = 0;
        const bool ok = step.run(exitCode);
        const Uint64 end = SDL_GetPerformanceCounter();
        logFrame(++frames, start, Seconds(start - lastStep), end, end, 0, step.name.c_str());
        lastStep = start;
        if (!ok) return writeLog() ? exitCode : 1;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return writeLog() ? 0 : 1;
            if (e.type != SDL_WINDOWEVENT) continue;
            const auto what = e.window.event;
            if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED) presenter->Resized();
            if ((what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED ||
                 what == SDL_WINDOWEVENT_EXPOSED) && presenter->Ready())
                presenter->ShowPlainFrame(kPlain[0], kPlain[1], kPlain[2]);
        }
    }
    Engine::World* made = loaded();
    if (!made) return writeLog() ? 0 : 1;
    Engine::World& world = *made;

    auto& platform = world.platform;
    platform.urlOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
        platform.displayWidth = mode.w;
        platform.displayHeight = mode.h;
    }

    if (pictureInEvent.load() == 0) pictureInEvent = SDL_RegisterEvents(1);
    if (pictureInEvent.load() != Uint32(-1)) Engine::Texture::SetBackgroundRasterNotice(PictureIn);
    lastStep = SDL_GetPerformanceCounter();
    bool busy = true;   // something moved or was due in the last frame: keep the frame rate
    bool first = true;  // the world's first frame follows its loading at once
    bool shown = false; // a frame of the world was drawn
    // When the screen goes still after new pictures were made (a screen or popup opened), or
    // has nothing to draw for this long after drawing, what it no longer shows (copies made
    // for other sizes, large pictures of the screen before) and the heap's free pages (the
    // rasters freed once uploaded) go back, at most this often.
    constexpr double kTrimInterval = 0.5;
    Uint64 lastTrim = 0;
    std::uint64_t uploadsAtTrim = 0;
    bool drawnSinceTrim = false;
    bool quit = false;
    auto forward = [&](const SDL_Event& e) {
        Forward(world, e, w.window, presenter->Renderer(), quit);
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            presenter->Resized();
        else if (e.type == SDL_WINDOWEVENT &&
                 (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                  e.window.event == SDL_WINDOWEVENT_RESTORED))
            presenter->Invalidate();
    };
    while (!quit && !platform.QuitRequested()) {
        // When the next frame is due: at the frame rate while anything moves, otherwise when
        // the clock next has something to do (or input arrives), and never in a busy wait.
        const int fps = world.clock.targetFrameRate;
        const double frameTime = fps > 0 ? 1.0 / fps : 0.0;
        double wait = kLongestSleep;
        if (first) {
            wait = 0.0;
            first = false;
        } else if (busy) {
            wait = frameTime;
        } else if (auto next = world.NextFrameTime()) {
            wait = std::clamp(*next - world.clock.time, frameTime, kLongestSleep);
        }
        const Uint64 wakeAt = lastStep + static_cast<Uint64>(wait * static_cast<double>(SDL_GetPerformanceFrequency()));
        double slept = 0.0;
        bool input = false;
        SDL_Event e;
        const auto pictureIn = [](const SDL_Event& e) { return e.type == pictureInEvent.load(); };
        while (!quit) {
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now >= wakeAt) {
                while (SDL_PollEvent(&e)) {
                    if (!pictureIn(e)) forward(e), input = true;
                }
                break;
            }
            const int ms = std::max(1, static_cast<int>(std::ceil(Seconds(wakeAt - now) * 1000.0)));
            const bool got = SDL_WaitEventTimeout(&e, ms) != 0;
            slept += Seconds(SDL_GetPerformanceCounter() - now);
            if (!got) continue;
            if (pictureIn(e)) break;
            forward(e);
            input = true;
            while (SDL_PollEvent(&e)) {
                if (!pictureIn(e)) forward(e);
            }
            // Input while idle is answered at once; while animating, at the next frame.
            if (!busy) break;
        }
        if (quit) break;
        if (platform.sleepTimeout < 0) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();

        const Uint64 stepStart = SDL_GetPerformanceCounter();
        const double elapsed = Seconds(stepStart - lastStep);
        const double dt = std::min(elapsed, std::min(slept, elapsed) + kLongestStep);
        // Whether the clock had something due by the end of this step (a beat, a tween, a
        // routine): then what the frame changed was its doing, and the clock also knows
        // when the next change is.
        const auto due = world.NextFrameTime();
        const bool announced = due && *due <= world.clock.time + dt + 1e-6;
        lastStep = stepStart;
        int pw = 0, ph = 0;
        presenter->Ready();
        SDL_GetRendererOutputSize(presenter->Renderer(), &pw, &ph);
        platform.screenWidth = pw;
        platform.screenHeight = ph;
        world.Step(static_cast<float>(dt));
        const Uint64 drawStart = SDL_GetPerformanceCounter();
        const bool changed = presenter->Draw(world, pw, ph);
        const Uint64 drawEnd = SDL_GetPerformanceCounter();
        const auto next = world.NextFrameTime();
        // A change nobody announced (a behaviour moving in its Update) keeps the frame rate;
        // one the clock announced waits for the clock's next wake-up (a 15-a-second beat
        // is not looked at 60 times a second).
        busy = (changed && (!announced || input)) || input || presenter->Deferred() ||
               (next && *next <= world.clock.time + 1e-6);
        shown = shown || changed;
        frameWaitsForPictures = !shown && presenter->Deferred();
        logFrame(++frames, stepStart, elapsed, drawStart, drawEnd, changed ? presenter->DamagedPixels() : 0LL);
        drawnSinceTrim = drawnSinceTrim || changed;
        const bool quiet = !next || *next > world.clock.time + kTrimInterval;
        if (!busy && (uploadsAtTrim != Engine::Texture::TotalUploads() || (drawnSinceTrim && quiet)) &&
            (lastTrim == 0 || Seconds(drawEnd - lastTrim) >= kTrimInterval)) {
            presenter->Settle();
            Engine::HeapUse::GiveBackFreePages();
            lastTrim = SDL_GetPerformanceCounter();
            uploadsAtTrim = Engine::Texture::TotalUploads();
            drawnSinceTrim = false;
        }
    }
    presenter.reset();
    Engine::Texture::StopBackgroundRasters();
    Engine::Texture::SetBackgroundRasterNotice(nullptr);
    frameWaitsForPictures = false;
    return writeLog() ? 0 : 1;
}

} // namespace Tavrel::App
