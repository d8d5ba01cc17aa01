// The heaviest frames of play, update and drawing timed apart: two colour bombs swapped on
// a 9 x 9 board clear it all, with every explosion, particle and fall, drawn by the software
// renderer into a window-sized picture. The counters are per frame of 1/60 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "content/BoardArt.h"
#include "content/BoardPreview.h"
#include "content/BoardSimulation.h"
#include "content/BoardTemplates.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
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

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_Frames_ColorBombCombo(benchmark::State& state) {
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
    Engine::OffscreenTarget target(width, height);
    double updateSum = 0, drawSum = 0, updateMax = 0, drawMax = 0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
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
            const auto t2 = Clock::now();
            updateSum += Ms(t1 - t0);
            drawSum += Ms(t2 - t1);
            updateMax = std::max(updateMax, Ms(t1 - t0));
            drawMax = std::max(drawMax, Ms(t2 - t1));
            ++frames;
        }
        state.counters["score"] = sim.board->gameState.score;
    }
    state.counters["frames"] = double(frames) / double(std::max<long long>(1, state.iterations()));
    state.counters["update_ms"] = updateSum / double(std::max<long long>(1, frames));
    state.counters["update_max_ms"] = updateMax;
    state.counters["draw_ms"] = drawSum / double(std::max<long long>(1, frames));
    state.counters["draw_max_ms"] = drawMax;
}
BENCHMARK(BM_Frames_ColorBombCombo)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
