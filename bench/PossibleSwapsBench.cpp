// The board's per-move searches on a full 9 x 9 board, headless: the possible-swaps search
// (after every fall and every chocolate spread), one resolution pass's detection (the four
// detectors plus combining), and one striped candy going off through a chain.
#include <benchmark/benchmark.h>

#include <string>

#include "content/BoardTemplates.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelPicture.h"
#include "support/LevelFiles.h"

using namespace Tavrel;
using Game::Common::GameBoard;

namespace {

constexpr const char* kConfiguration = R"({
  "numExtraMoves": 5, "numExtraTime": 15, "defaultTileScore": 60, "scoreOverrides": []
})";

// A level drawn in the board notation: moves to spare, no award, all six colours.
std::string LevelJson(const std::string& cells) {
    Game::Common::LevelPictureOptions level;
    level.awardSpecialCandies = false;
    return Game::Common::LevelJsonFromPicture(cells, "", level);
}

// A board of the game's own pieces and pools, built through the board's own loading.
struct Bench {
    Engine::World world;
    Engine::World::Scope scope{world};
    GameBoard* board = nullptr;

    explicit Bench(const std::string& cells) {
        Content::RegisterBoardTemplates(world.resources);
        world.resources.SetText("game_configuration", kConfiguration);
        world.resources.SetText("Levels/1", LevelJson(cells));
        Engine::GameObject* object = world.CreateObject("GameBoard");
        board = object->AddComponent<GameBoard>();
        board->tilePool = Content::MakeTilePool(world, nullptr);
        board->fxPool = Content::MakeFxPool(world, nullptr);
        board->LoadLevel();
    }
};

std::string RandomBoard() { return Tests::RandomCandiesPicture(9, 9); }

void BM_DetectPossibleSwaps(benchmark::State& state) {
    Bench bench(RandomBoard());
    for (auto _ : state) benchmark::DoNotOptimize(bench.board->DetectPossibleSwaps());
    state.counters["swaps"] = static_cast<double>(bench.board->possibleSwaps.size());
}
BENCHMARK(BM_DetectPossibleSwaps);

// Lines, a T and an L among random-looking candies, as a cascade might leave them.
constexpr const char* kMatchingBoard = R"(
    R R R G B O P Y B
    G B O P Y G R B O
    Y Y B O G R G O P
    B O Y G R R R G Y
    O P B Y P O R B G
    G G G B Y B R P O
    P O Y B O G Y P B
    B Y O B G P Y O Y
    O P G B O Y G Y Y
)";

void BM_DetectAndCombineMatches(benchmark::State& state) {
    Bench bench(kMatchingBoard);
    for (auto _ : state) benchmark::DoNotOptimize(bench.board->DetectAndCombineMatches());
    state.counters["matches"] = static_cast<double>(bench.board->DetectAndCombineMatches().size());
}
BENCHMARK(BM_DetectAndCombineMatches);

// A horizontal striped candy whose row holds two vertical striped candies and a wrapped one.
constexpr const char* kChainBoard = R"(
    G  B  O  P  Y  G  R  B  O
    Y  O  B  O  G  R  G  O  P
    B  R  Y  G  R  B  P  G  Y
    O  P  B  Y  P  O  R  B  G
    R- G  B| O  Y@ B  P| O  Y
    P  O  Y  B  O  G  Y  P  B
    B  Y  O  R  G  P  B  O  Y
    O  P  G  B  O  Y  G  Y  R
    G  R  P  O  B  R  O  G  B
)";

void BM_ExplodeStripedThroughAChain(benchmark::State& state) {
    Bench bench(kChainBoard);
    for (auto _ : state) {
        state.PauseTiming();
        bench.board->ResetLevelData();
        Engine::GameObject* striped = bench.board->GetTile(0, 4);
        state.ResumeTiming();
        bench.board->ExplodeTile(striped);
    }
}
BENCHMARK(BM_ExplodeStripedThroughAChain);

} // namespace
