// The heaviest frames of play, update and drawing timed apart: two colour bombs swapped on a
// 9 x 9 board clear it all, with every explosion, particle and fall; and the award paying out
// a won level's moves left. Each is drawn by the software renderer into a window-sized
// picture, and (the "_OpenGL" ones) by SDL's OpenGL renderer into a window, as the game's
// window draws: the frame into a render texture, copied to the window and shown. Those need
// a display (under Xvfb, Mesa's llvmpipe does) and are skipped, saying why, without one.
// The counters are per frame of 1/60 s.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/BoardArt.h"
#include "content/BoardPreview.h"
#include "content/BoardSimulation.h"
#include "content/BoardTemplates.h"
#include "engine/Platform.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/SdlContext.h"
#include "engine/Screenshot.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelPicture.h"

namespace {

using namespace Tavrel;
using Clock = std::chrono::steady_clock;

// Random candies everywhere but two colour bombs side by side in the middle row.
std::string BombsLevel() {
    Game::Common::LevelPictureOptions level;
    level.limit = 1000;
    level.awardSpecialCandies = false;
    return Game::Common::LevelJsonFromPicture(R"(
        ?? ?? ?? ?? ?? ?? ?? ?? ??
        ?? ?? ?? ?? ?? ?? ?? ?? ??
        ?? ?? ?? ?? ?? ?? ?? ?? ??
        ?? ?? ?? ?? ?? ?? ?? ?? ??
        ?? ?? ?? ** ** ?? ?? ?? ??
        ?? ?? ?? ?? ?? ?? ?? ?? ??
        ?? ?? ?? ?? ?? ?? ?? ?? ??
        ?? ?? ?? ?? ?? ?? ?? ?? ??
        ?? ?? ?? ?? ?? ?? ?? ?? ??
    )", "", level);
}

// A 9 x 9 board whose bottom row lines up three reds when its third and fourth candies
// swap; the goal is met at once, and the fifteen moves left are paid out as the award.
std::string AwardLevel() {
    Game::Common::LevelPictureOptions level;
    level.limit = 16;
    level.goalsJson = R"([{"$type": "Tavrel.Game.Common.ReachScoreGoal", "score": 10}])";
    level.score1 = 10;
    level.score2 = 20;
    level.score3 = 30;
    level.awardSpecialCandies = true;
    return Game::Common::LevelJsonFromPicture(R"(
        B G O P Y B G O P
        G O P Y B G O P Y
        O P Y B G O P Y B
        P Y B G O P Y B G
        Y B G O P Y B G O
        B G O P Y B G O P
        G O P Y B G O P Y
        O P Y B G O P Y B
        R R Y R G O P Y B
    )", "", level);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The software renderer on a picture in memory.
struct SoftwareTarget {
    Engine::OffscreenTarget target;
    SoftwareTarget(int width, int height) : target(width, height) {}
    bool IsValid() const { return target.IsValid(); }
    const std::string& Error() const { return target.Error(); }
    void Render(Engine::World& world) { target.Render(world); }
    std::string Label() const { return "software"; }
};

// Starts SDL's video on a real display for as long as it lives (the benchmarks' main starts
// the dummy driver, which has no OpenGL), and goes back to the driver that was on.
class DisplayVideo {
public:
    DisplayVideo() {
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* driver = x11 && *x11 ? "x11" : wayland && *wayland ? "wayland" : nullptr;
        if (!driver) {
            error = "no display (DISPLAY is not set); run under xvfb-run for the OpenGL renderer";
            return;
        }
        if (!Engine::SdlContext::EnsureVideo()) {
            error = std::string("SDL video does not start: ") + SDL_GetError();
            return;
        }
        if (const char* now = SDL_GetCurrentVideoDriver()) before = now;
        if (before == driver) {
            ok = true;
            return;
        }
        ok = SDL_VideoInit(driver) == 0;
        if (!ok) error = std::string("no ") + driver + " display: " + SDL_GetError();
        switched = true;
    }
    ~DisplayVideo() {
        if (switched) SDL_VideoInit(before.empty() ? nullptr : before.c_str());
    }
    DisplayVideo(const DisplayVideo&) = delete;
    DisplayVideo& operator=(const DisplayVideo&) = delete;
    bool ok = false;
    std::string error;

private:
    std::string before;
    bool switched = false;
};

// SDL's OpenGL renderer on a window, drawing as the game's window does with it: the frame
// into a render texture, which is copied to the window and shown. The draw time includes
// the showing and waits for the GL to finish, so none of its work spills into the next frame.
class OpenGlTarget {
public:
    OpenGlTarget(int width, int height) : w(width), h(height) {
        if (!video.ok) {
            error = video.error;
            return;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        window = SDL_CreateWindow("frame benchmark", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                  SDL_WINDOW_OPENGL);
        if (!window) {
            error = std::string("no window: ") + SDL_GetError();
            return;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        SDL_RendererInfo info{};
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
            error = std::string("no OpenGL renderer: ") + (renderer ? info.name : SDL_GetError());
            return;
        }
        frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!frame) {
            error = std::string("no render texture: ") + SDL_GetError();
            return;
        }
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        // What draws: "llvmpipe (...)" under Xvfb, a driver's name on a real GPU.
        label = info.name;
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* name = get(kGlRenderer)) label += std::string(" on ") + reinterpret_cast<const char*>(name);
        system = std::make_unique<Engine::RenderSystem>();
    }
    ~OpenGlTarget() {
        system.reset();  // its uploads go first, while the renderer lives
        if (frame) SDL_DestroyTexture(frame);
        if (renderer) {
            Engine::RenderSystem::ReleaseRenderer(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (window) SDL_DestroyWindow(window);
    }
    OpenGlTarget(const OpenGlTarget&) = delete;
    OpenGlTarget& operator=(const OpenGlTarget&) = delete;

    bool IsValid() const { return system != nullptr; }
    const std::string& Error() const { return error; }
    const std::string& Label() const { return label; }
    void Render(Engine::World& world) {
        world.platform.screenWidth = w;
        world.platform.screenHeight = h;
        SDL_SetRenderTarget(renderer, frame);
        system->Render(world, renderer, w, h);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, frame, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (finish) finish();
    }

private:
    DisplayVideo video;
    int w, h;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;
    void (*finish)() = nullptr;
    std::unique_ptr<Engine::RenderSystem> system;
    std::string error;
    std::string label;
};

// Frame times of one stretch of play, update and drawing apart.
struct FrameTimes {
    double updateSum = 0, drawSum = 0, updateMax = 0, drawMax = 0;
    long long frames = 0;
    void Add(Clock::duration update, Clock::duration draw) {
        updateSum += Ms(update);
        drawSum += Ms(draw);
        updateMax = std::max(updateMax, Ms(update));
        drawMax = std::max(drawMax, Ms(draw));
        ++frames;
    }
    void Report(benchmark::State& state, const char* prefix = "") const {
        const double n = double(std::max<long long>(1, frames));
        const std::string p = prefix;
        state.counters[p + "update_ms"] = updateSum / n;
        state.counters[p + "update_max_ms"] = updateMax;
        state.counters[p + "draw_ms"] = drawSum / n;
        state.counters[p + "draw_max_ms"] = drawMax;
    }
};

// Every frame benchmark runs at a phone's size and at twice it, timed in milliseconds.
void BothSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"})->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}

template <class Target>
void ColorBombCombo(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    Engine::World world;
    Engine::World::Scope scope(world);
    world.platform.screenWidth = width;
    world.platform.screenHeight = height;
    world.resources.AddRoot(M3_SOURCE_ASSETS);
    Content::RegisterBoardArt(world);
    Content::RegisterBoardTemplates(world.resources);
    world.resources.SetText("Levels/1", BombsLevel());
    Content::BoardSimulation sim(world);
    Target target(width, height);
    if (!target.IsValid()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    state.SetLabel(target.Label());
    FrameTimes times;
    // Once untimed first: the effects' pictures are rasterised when first shown (in the
    // window, on its worker thread); the counters are the frames of play after that.
    bool warm = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) {
            warm = true;
            sim.Load();
            sim.StartGame();
            Content::FrameBoard(world, *sim.board);
            sim.RunUntilSettled(60.0);
            sim.Drag(3, 4, 4, 4);
            for (int i = 0; i < 180; ++i) {
                world.Step(1.0f / 60.0f);
                target.Render(world);
            }
        }
        sim.Load();
        sim.StartGame();
        Content::FrameBoard(world, *sim.board);
        sim.RunUntilSettled(60.0);
        for (int i = 0; i < 5; ++i) target.Render(world);  // the still board, uploaded
        state.ResumeTiming();
        sim.Drag(3, 4, 4, 4);
        // Three seconds frame by frame: the combo, its falls and refills.
        for (int i = 0; i < 180; ++i) {
            const auto t0 = Clock::now();
            world.Step(1.0f / 60.0f);
            const auto t1 = Clock::now();
            target.Render(world);
            times.Add(t1 - t0, Clock::now() - t1);
        }
        state.counters["score"] = sim.board->gameState.score;
    }
    state.counters["frames"] = double(times.frames) / double(std::max<long long>(1, state.iterations()));
    times.Report(state);
}
void BM_Frames_ColorBombCombo(benchmark::State& state) { ColorBombCombo<SoftwareTarget>(state); }
void BM_Frames_ColorBombCombo_OpenGL(benchmark::State& state) { ColorBombCombo<OpenGlTarget>(state); }
BENCHMARK(BM_Frames_ColorBombCombo)->Apply(BothSizes)->Iterations(3);
BENCHMARK(BM_Frames_ColorBombCombo_OpenGL)->Apply(BothSizes)->Iterations(3);

} // namespace

namespace {

// The award at the end of a won level: every move left becomes a special candy that goes
// off, one after another, until the last cascade has fallen and the win popup would open.
// Timed frame by frame from the winning swap; "last_" counters are the final second alone.
template <class Target>
void AwardCascade(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    Engine::World world;
    Engine::World::Scope scope(world);
    world.platform.screenWidth = width;
    world.platform.screenHeight = height;
    world.resources.AddRoot(M3_SOURCE_ASSETS);
    Content::RegisterBoardArt(world);
    Content::RegisterBoardTemplates(world.resources);
    world.resources.SetText("Levels/1", AwardLevel());
    Content::BoardSimulation sim(world);
    sim.scene.endsTheLevel = true;
    Target target(width, height);
    if (!target.IsValid()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    state.SetLabel(target.Label());
    FrameTimes all;
    FrameTimes last;
    double frames = 0;
    bool warm = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) {
            // Once untimed first, as for the combo.
            warm = true;
            sim.scene.gameFinished = sim.scene.won = sim.scene.winPopupOpened = false;
            sim.Load();
            sim.StartGame();
            Content::FrameBoard(world, *sim.board);
            sim.RunUntilSettled(60.0);
            sim.Drag(2, 8, 3, 8);
            for (int i = 0; i < 60 * 30 && !sim.scene.winPopupOpened; ++i) {
                world.Step(1.0f / 60.0f);
                target.Render(world);
            }
        }
        sim.scene.gameFinished = sim.scene.won = sim.scene.winPopupOpened = false;
        sim.Load();
        sim.StartGame();
        Content::FrameBoard(world, *sim.board);
        sim.RunUntilSettled(60.0);
        for (int i = 0; i < 5; ++i) target.Render(world);
        state.ResumeTiming();
        sim.Drag(2, 8, 3, 8);
        std::vector<std::pair<Clock::duration, Clock::duration>> run;
        for (int i = 0; i < 60 * 30 && !sim.scene.winPopupOpened; ++i) {
            const auto t0 = Clock::now();
            world.Step(1.0f / 60.0f);
            const auto t1 = Clock::now();
            target.Render(world);
            const auto t2 = Clock::now();
            run.emplace_back(t1 - t0, t2 - t1);
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
            all.Add(run[i].first, run[i].second);
            if (i + 60 >= run.size()) last.Add(run[i].first, run[i].second);
        }
        frames += double(run.size());
        state.counters["won"] = sim.scene.winPopupOpened ? 1 : 0;
        state.counters["score"] = sim.board->gameState.score;
    }
    state.counters["frames"] = frames / double(std::max<long long>(1, state.iterations()));
    all.Report(state);
    last.Report(state, "last_");
}
void BM_Frames_AwardCascade(benchmark::State& state) { AwardCascade<SoftwareTarget>(state); }
void BM_Frames_AwardCascade_OpenGL(benchmark::State& state) { AwardCascade<OpenGlTarget>(state); }
BENCHMARK(BM_Frames_AwardCascade)->Apply(BothSizes)->Iterations(2);
BENCHMARK(BM_Frames_AwardCascade_OpenGL)->Apply(BothSizes)->Iterations(2);

} // namespace
