#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "content/BoardSimulation.h"
#include "content/BoardTemplates.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/Tile.h"

namespace {

using namespace Tavrel;

// A 9 x 9 level of random candies in all six colours, with moves to spare.
std::string NineByNineLevel() {
    nlohmann::json tiles = nlohmann::json::array();
    for (int i = 0; i < 81; ++i) {
        tiles.push_back({{"$type", "Tavrel.Game.Common.CandyTile"}, {"elementType", "None"}, {"type", "RandomCandy"}});
    }
    nlohmann::json level = {{"id", 1},
                            {"width", 9},
                            {"height", 9},
                            {"tiles", tiles},
                            {"limitType", "Moves"},
                            {"limit", 1000000},
                            {"goals", nlohmann::json::array()},
                            {"availableColors", {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"}},
                            {"score1", 1000},
                            {"score2", 2000},
                            {"score3", 3000},
                            {"awardSpecialCandies", false},
                            {"awardedSpecialCandyType", "Striped"},
                            {"collectableChance", 0},
                            {"availableBoosters", {{"Bomb", true}, {"Lollipop", true}, {"Switch", true}, {"ColorBomb", true}}}};
    return level.dump();
}

// Full player moves, as `match3 sim` plays them: a random legal swap dragged through the
// pointer, then the whole cascade on the manual clock until the board takes input again.
void BM_PlayerMoveUntilSettled(benchmark::State& state) {
    Engine::World world;
    Engine::World::Scope scope(world);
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
