#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "game/common/Fwd.h"
#include "game/common/MatchDetector.h"

namespace Tavrel::App {

// How the bot picks its next swap.
enum class PlayStrategy { Random, Greedy, Goals };

// One game the bot played.
struct PlayResult {
    bool finished = false;
    std::string problem;     // why not finished: "never settles", "no move", "too many moves"
    bool won = false;
    int stars = 0;           // 0 unless won
    int leftAtWin = 0;       // moves or seconds
    int score = 0;
    int moves = 0;
    int reshuffles = 0;
    int boostersUsed = 0;
};

struct PlaytestOptions {
    int plays = 200;
    PlayStrategy strategy = PlayStrategy::Goals;
    int jobs = 0;            // 0: every core
    std::uint64_t seed = 1;
    bool json = false;
    bool boosters = false;
};

// Plays one game of a level through the game scene with the bot: a level whose text a headless
// run has read already (RunPlaytest checks every level first); `profileDir` is a scratch
// folder the game may use and empty again afterwards; `levelId`, when known (above 0), spares
// reading it from the text again.
PlayResult PlayOneGame(const std::string& levelText, const std::string& levelName, std::uint64_t seed,
                       const PlaytestOptions& options, const std::string& profileDir,
                       const Engine::Resources* sharedResources = nullptr, int levelId = 0);

// What the bot reads ahead of a swap: the matches GameBoard::DetectAndCombineMatches would
// find with the pieces of cells (x1, y1) and (x2, y2) exchanged, read from `grid` (taken from
// the board as it stands) with the two cells exchanged instead of reading every cell again.
// The board and the grid are left as they were.
std::vector<Game::Common::Match> MatchesAfterSwap(Game::Common::GameBoard& board, Game::Common::CandyGrid& grid,
                                                  int x1, int y1, int x2, int y2);

// The seed of game `play` of the level file `levelName` for a run seeded with `seed`.
std::uint64_t GameSeed(std::uint64_t seed, const std::string& levelName, int play);

// `match3 playtest`: returns 0, 1 when a level could not be played, 2 for bad arguments.
int RunPlaytest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string PlaytestUsageText();

} // namespace Tavrel::App
