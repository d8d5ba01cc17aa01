#include <benchmark/benchmark.h>

#include <string>

#include "content/BoardSimulation.h"
#include "content/BoardTemplates.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelPicture.h"
#include "game/common/Tile.h"
#include "support/LevelFiles.h"

namespace {

using namespace Tavrel;

// A 9 x 9 level of random candies in all six colours, with moves to spare.
std::string NineByNineLevel() {
    Game::Common::LevelPictureOptions level;
    level.limit = 1000000;
    level.awardSpecialCandies = false;
    return Game::Common::LevelJsonFromPicture(Tests::RandomCandiesPicture(9, 9), "", level);
}

// Full player moves, as `match3 sim` plays them: a random legal swap dragged through the
// pointer, then the whole cascade on the manual clock until the board takes input again.
void BM_PlayerMoveUntilSettled(benchmark::State& state) {
    Engine::World world;
    Engine::World::Scope scope(world);
    world.SetPresented(false);  // headless, as the simulation runs
    world.platform.screenWidth = 1080;
    world.platform.screenHeight = 1920;
    world.resources.AddRoot(M3_SOURCE_ASSETS);
    Content::RegisterBoardTemplates(world.resources);
    world.resources.SetText("Levels/1", NineByNineLevel());
    Content::BoardSimulation sim(world);
    sim.Load();
    sim.StartGame();
    Game::Common::GameBoard& board = *sim.board;
    std::int64_t moves = 0;
    for (auto _ : state) {
        if (board.possibleSwaps.empty()) {
            state.PauseTiming();
            sim.Load();
            state.ResumeTiming();
        }
        const auto& swap = board.possibleSwaps[static_cast<std::size_t>(
            world.random.Range(0, static_cast<int>(board.possibleSwaps.size())))];
        const auto* a = swap.tileA->GetComponent<Game::Common::Tile>();
        const auto* b = swap.tileB->GetComponent<Game::Common::Tile>();
        sim.Drag(b->x, b->y, a->x, a->y);
        if (!sim.RunUntilSettled(600.0)) {
            state.SkipWithError("the board did not settle");
            break;
        }
        ++moves;
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayerMoveUntilSettled)->Unit(benchmark::kMicrosecond);

} // namespace
