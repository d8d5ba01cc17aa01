// The board's per-move searches on a full 9 x 9 board, headless: the possible-swaps search
// (after every fall and every chocolate spread), one resolution pass's detection (the four
// detectors plus combining), and one striped candy going off through a chain.
#include <benchmark/benchmark.h>

#include <string>

#include "content/BoardTemplates.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"

using namespace Tavrel;
using Game::Common::GameBoard;

namespace {

constexpr const char* kConfiguration = R"({
  "numExtraMoves": 5, "numExtraTime": 15, "defaultTileScore": 60, "scoreOverrides": []
})";

// One token per cell: a colour letter, "R-"/"R|" striped, "R@" wrapped, "?" a random candy.
std::string CellJson(const std::string& token) {
    static const char* names[] = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};
    static const std::string letters = "BGOPRY";
    if (token == "?") return R"({"$type": "Tavrel.Game.Common.CandyTile", "type": "RandomCandy", "elementType": "None"})";
    const std::string color = names[letters.find(token[0])];
    std::string type = "CandyTile";
    std::string value = color + "Candy";
    if (token.size() == 2) {
        type = "SpecialCandyTile";
        value += token[1] == '-' ? "HorizontalStriped" : token[1] == '|' ? "VerticalStriped" : "Wrapped";
    }
    return R"({"$type": "Tavrel.Game.Common.)" + type + R"(", "type": ")" + value + R"(", "elementType": "None"})";
}

std::string LevelJson(const std::string& cells) {
    std::string tiles;
    std::size_t start = 0;
    int count = 0;
    while (start < cells.size()) {
        const std::size_t end = cells.find(' ', start);
        const std::string token = cells.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!token.empty()) {
            if (count++ > 0) tiles += ",";
            tiles += CellJson(token);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return R"({"id": 1, "width": 9, "height": 9, "tiles": [)" + tiles + R"(],
      "limitType": "Moves", "limit": 20, "goals": [],
      "availableColors": ["Blue", "Green", "Orange", "Purple", "Red", "Yellow"],
      "score1": 1000, "score2": 2000, "score3": 3000, "awardSpecialCandies": false,
      "awardedSpecialCandyType": "Striped", "collectableChance": 0,
      "availableBoosters": {"Bomb": true, "Lollipop": true, "Switch": true, "ColorBomb": true}})";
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

std::string RandomBoard() {
    std::string cells;
    for (int i = 0; i < 81; ++i) cells += "? ";
    return cells;
}

void BM_DetectPossibleSwaps(benchmark::State& state) {
    Bench bench(RandomBoard());
    for (auto _ : state) benchmark::DoNotOptimize(bench.board->DetectPossibleSwaps());
    state.counters["swaps"] = static_cast<double>(bench.board->possibleSwaps.size());
}
BENCHMARK(BM_DetectPossibleSwaps);

// Lines, a T and an L among random-looking candies, as a cascade might leave them.
constexpr const char* kMatchingBoard =
    "R R R G B O P Y B "
    "G B O P Y G R B O "
    "Y Y B O G R G O P "
    "B O Y G R R R G Y "
    "O P B Y P O R B G "
    "G G G B Y B R P O "
    "P O Y B O G Y P B "
    "B Y O B G P Y O Y "
    "O P G B O Y G Y Y ";

void BM_DetectAndCombineMatches(benchmark::State& state) {
    Bench bench(kMatchingBoard);
    for (auto _ : state) benchmark::DoNotOptimize(bench.board->DetectAndCombineMatches());
    state.counters["matches"] = static_cast<double>(bench.board->DetectAndCombineMatches().size());
}
BENCHMARK(BM_DetectAndCombineMatches);

// A horizontal striped candy whose row holds two vertical striped candies and a wrapped one.
constexpr const char* kChainBoard =
    "G B O P Y G R B O "
    "Y O B O G R G O P "
    "B R Y G R B P G Y "
    "O P B Y P O R B G "
    "R- G B| O Y@ B P| O Y "
    "P O Y B O G Y P B "
    "B Y O R G P B O Y "
    "O P G B O Y G Y R "
    "G R P O B R O G B ";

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
