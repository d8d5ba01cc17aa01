#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/SceneRun.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/Tile.h"

namespace {

using namespace Tavrel;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The art and sounds a first run decoded (the end popups' included), shared by every later
// run as the playtest does.
const Engine::Resources* SharedResources(const std::string& levelText) {
    static std::optional<Engine::Resources> shared;
    if (!shared) {
        App::SceneRunOptions options;
        options.levelText = levelText;
        App::SceneRun run(options);
        shared = run.ResourcesForSharing();
    }
    return &*shared;
}

// The listed swaps the board takes from a player: both pieces can be moved (a piece in ice
// or a block is in the list when its colour lines up, but the board refuses to move it).
std::vector<Game::Common::BoardSwap> AcceptedSwaps(const Game::Common::GameBoard& board) {
    std::vector<Game::Common::BoardSwap> accepted;
    for (const auto& swap : board.possibleSwaps) {
        if (board.CanMovePiece(swap.tileA.Get()) && board.CanMovePiece(swap.tileB.Get())) accepted.push_back(swap);
    }
    return accepted;
}

// One timed move: the swap dragged through the pointer, then everything it sets off until
// the board takes a touch again. Its own function, so a profiler can count the moves alone
// (callgrind's --toggle-collect='*PlayMove*'), without the games' set-up or the choice of
// the swap.
[[gnu::noinline]] bool PlayMove(App::SceneRun& run, const Game::Common::BoardSwap& swap) {
    const auto* a = swap.tileA->GetComponent<Game::Common::Tile>();
    const auto* b = swap.tileB->GetComponent<Game::Common::Tile>();
    run.Drag(b->x, b->y, a->x, a->y);
    return run.RunUntilSettled(600.0);
}

// Player moves on a shipped level through the whole game scene, headless on the manual
// clock, as `match3 playtest` plays them: a random possible swap dragged through the pointer,
// then everything it sets off until the board takes a touch again. Only swaps the board
// accepts are played, so every move counted is a real one. A game that ends (or a board
// with no swap the player can make) is replaced by a fresh one off the clock.
void BM_SceneMove(benchmark::State& state, const std::string& levelText) {
    const Engine::Resources* shared = SharedResources(levelText);
    std::uint64_t seed = 1;
    std::unique_ptr<App::SceneRun> run;
    const auto newGame = [&] {
        run.reset();
        App::SceneRunOptions options;
        options.levelText = levelText;
        options.seed = seed++;
        options.sharedResources = shared;
        run = std::make_unique<App::SceneRun>(options);
        run->RunUntilSettled(600.0);
    };
    newGame();
    Engine::Random pick(7);
    std::int64_t moves = 0;
    std::uint64_t frames = 0;
    std::vector<Game::Common::BoardSwap> swaps;
    for (auto _ : state) {
        for (int tries = 0;; ++tries) {
            if (!run->Ended()) {
                swaps = AcceptedSwaps(run->Board());
                if (!swaps.empty()) break;
            }
            state.PauseTiming();
            if (tries > 100) {
                state.SkipWithError("no game with a move");
                return;
            }
            newGame();
            state.ResumeTiming();
        }
        const auto& swap = swaps[static_cast<std::size_t>(pick.Range(0, static_cast<int>(swaps.size())))];
        const std::uint64_t framesBefore = run->World().clock.frameCount;
        if (!PlayMove(*run, swap)) {
            state.SkipWithError("the board did not settle");
            return;
        }
        frames += run->World().clock.frameCount - framesBefore;
        ++moves;
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    // World steps a move costs, the drag's three frames included.
    state.counters["frames/move"] = moves ? static_cast<double>(frames) / static_cast<double>(moves) : 0.0;
}

// One benchmark per shipped level, in the order of their numbers: BM_SceneMove/Level7.
const bool registered = [] {
    std::vector<std::pair<int, fs::path>> levels;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(M3_SOURCE_ASSETS) / "Levels", ec)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".json" || stem.empty() ||
            !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        levels.emplace_back(std::stoi(stem), entry.path());
    }
    std::sort(levels.begin(), levels.end());
    // M3_BENCH_MOVES=N plays exactly N moves per level (for counting instructions under a
    // profiler, where timings mean nothing).
    const char* fixed = std::getenv("M3_BENCH_MOVES");
    for (const auto& [number, path] : levels) {
        auto* bench = benchmark::RegisterBenchmark(("BM_SceneMove/Level" + std::to_string(number)).c_str(),
                                                   BM_SceneMove, ReadFile(path));
        bench->Unit(benchmark::kMicrosecond);
        if (fixed && std::atoi(fixed) > 0) bench->Iterations(std::atoi(fixed));
    }
    return true;
}();

} // namespace
