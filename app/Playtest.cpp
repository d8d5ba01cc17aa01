/*
 * Plays match-3 levels many times with a bot and sums the games up as a table or as JSON.
 * RunPlaytest reads the arguments and levels, loads each level once as a check, then lets worker
 * threads draw job numbers and write each PlayResult into a slot of its own. A game in PlayOneGame
 * loops over settling the board, testing for an end, listing swaps, weighing them and dragging the
 * pick. The workers share the level texts and loaded resources, two atomic counters and a locked
 * error text. LevelJson reads the results after the threads are joined.
 */
#include "app/Playtest.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/SceneRun.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/Combo.h"
#include "game/common/ColorBomb.h"
#include "game/common/GameBoard.h"
#include "game/common/GameState.h"
#include "game/common/Goal.h"
#include "game/common/BoardEventSink.h"
#include "game/common/LevelTile.h"
#include "game/common/MatchDetector.h"
#include "game/common/SpecialBlock.h"
#include "game/common/Tile.h"
#include "game/scenes/GameScene.h"
#include "game/ui/BuyBoosterButton.h"

namespace Tavrel::App {

namespace fs = std::filesystem;
using Engine::GameObject;
using Game::Common::GameBoard;
using Json = nlohmann::ordered_json;

namespace {

// Game time a board gets to settle after a move, and the longest a game may go on.
constexpr double kSettleSeconds = 600.0;
// Tested after the end of the game is, so a game that ends on its 1000th move still counts as
// finished; one that is still open then is given up as "too many moves".
constexpr int kMaxMoves = 1000;
// How long the bot waits for a board with no move to reshuffle itself.
constexpr double kReshuffleWaitSeconds = 30.0;
// Counts reshuffles in a row: the tenth is still waited out, the eleventh ends the game as "no
// move". One legal swap in between sets the count back to 0.
constexpr int kMaxReshufflesWithoutMove = 10;

// Scrambles 64 bits with shifts and odd multipliers. Each step can be undone, so two different
// inputs never give the same output. Zero stays zero, whatever the multipliers.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// Counts what the bot reports besides the scene's own state.
class PlayEvents : public Game::Common::BoardEventSink {
public:
    // Grows over the whole game and is never reset, so a caller that waits for a new reshuffle has
    // to compare it with a value read earlier.
    int reshuffles = 0;

protected:
    void OnEvent(const Game::Common::BoardEvent& event) override {
        if (event.kind == Game::Common::BoardEventKind::Reshuffle) ++reshuffles;
    }
};

// A swap of two cells, x being the column and y the row; both are read from a flat index as x + y
// * width. With `combo` set, Evaluate gives fixed values instead of looking for matches.
struct Candidate {
    int x1, y1, x2, y2;
    bool combo = false;
};

// Every swap a player could make now: the ones that line up three, and the neighbouring
// pairs that set off a combo.
std::vector<Candidate> LegalSwaps(GameBoard& board) {
    std::vector<Candidate> out;
    const int width = board.level.width;
    const int height = board.level.height;
    // Each cell read once: whether it is special (a pair makes a combo only when one of the
    // two is), and whether its piece can be moved, asked only of the cells a swap could use.
    const auto cells = static_cast<std::size_t>(std::max(0, width * height));
    // -1 is not asked yet, 0 is no and 1 is yes. The type has to be signed char: plain char may be
    // unsigned, and then the test for a negative value would never hold.
    std::vector<signed char> movable(cells, -1);
    std::vector<char> special(cells, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const GameObject* piece = board.GetTile(x, y);
            const auto at = static_cast<std::size_t>(x + y * width);
            special[at] = piece && (piece->GetComponent<Game::Common::ColorBomb>() ||
                                    piece->GetComponent<Game::Common::WrappedCandy>() ||
                                    piece->GetComponent<Game::Common::StripedCandy>());
        }
    }
    // Asks the board at most once per cell and keeps the answer for the rest of this call. The
    // answers hold just as long as the board does not change, so the table is built anew for every
    // list of swaps.
    const auto canMove = [&](std::size_t at) {
        if (movable[at] < 0) {
            const auto x = static_cast<int>(at % static_cast<std::size_t>(width));
            const auto y = static_cast<int>(at / static_cast<std::size_t>(width));
            movable[at] = board.CanMovePiece(board.GetTile(x, y)) ? 1 : 0;
        }
        return movable[at] == 1;
    };
    // The board's own list of line-making swaps. A piece that is no longer found on the board
    // gives a negative index and its swap is dropped, before that index could be used to read
    // `movable`.
    for (const GameBoard::Swap& swap : board.possibleSwaps) {
        const int ia = board.IndexOfTile(swap.tileA.Get());
        const int ib = board.IndexOfTile(swap.tileB.Get());
        if (ia < 0 || ib < 0 || !canMove(static_cast<std::size_t>(ia)) || !canMove(static_cast<std::size_t>(ib))) continue;
        // Turns the flat index back into a cell: with a width of 9, index 20 is column 2, row 2.
        out.push_back({ia % width, ia / width, ib % width, ib / width, false});
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(x + y * width);
            // Looking just right and down meets each neighbouring pair once; the pair to the left
            // or above was met from the other cell.
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (x + dx >= width || y + dy >= height) continue;
                const auto next = static_cast<std::size_t>(x + dx + (y + dy) * width);
                // The cheap tests come first, so the combo detector is asked about few pairs: one
                // of the two must be special and both must be movable.
                if (!(special[at] || special[next]) || !canMove(at) || !canMove(next)) continue;
                if (board.comboDetector.GetCombo(board.GetTile(x, y), board.GetTile(x + dx, y + dy))) {
                    out.push_back({x, y, x + dx, y + dy, true});
                }
            }
        }
    }
    // One entry per pair of cells, in cell order, whatever order the board found them in.
    for (Candidate& c : out) {
        // Puts the upper cell first, or the left one within a row, so (4,2)-(3,2) becomes
        // (3,2)-(4,2). Without this the same pair found from both ends would pass as two swaps.
        if (std::pair{c.y2, c.x2} < std::pair{c.y1, c.x1}) {
            std::swap(c.x1, c.x2);
            std::swap(c.y1, c.y2);
        }
    }
    // The combo flags are compared crosswise on purpose: of two entries for the same cells, the
    // combo one sorts first. The bot draws by position in this list, so a fixed order is also what
    // lets a seed replay the same game.
    std::sort(out.begin(), out.end(), [](const Candidate& l, const Candidate& r) {
        return std::tie(l.y1, l.x1, l.y2, l.x2, r.combo) < std::tie(r.y1, r.x1, r.y2, r.x2, l.combo);
    });
    // Keeps the first of equal pairs, which after the sort above is the combo entry if there is
    // one. Sorting has to come first, as std::unique compares neighbours alone.
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Candidate& l, const Candidate& r) {
                              return l.x1 == r.x1 && l.y1 == r.y1 && l.x2 == r.x2 && l.y2 == r.y2;
                          }),
              out.end());
    return out;
}

// Whether three cells of one colour, the cell (x, y) among them, follow each other in its
// row (across) or its column.
bool RunThrough(const Game::Common::CandyGrid& grid, int x, int y, bool across) {
    // Reads the colour at position i along the line, with the other coordinate held at the given
    // cell.
    const auto at = [&](int i) {
        const int cx = across ? i : x;
        const int cy = across ? y : i;
        return grid.colors[static_cast<std::size_t>(cx + cy * grid.width)];
    };
    const int along = across ? x : y;
    const int length = across ? grid.width : grid.height;
    // Tries each window of three that holds the cell and fits on the board. For position 4 in a
    // row of 9 the windows start at 2, 3 and 4; for position 0 there is just the one starting at
    // 0.
    for (int first = std::max(0, along - 2); first <= along && first + 2 < length; ++first) {
        const signed char c = at(first);
        if (c != Game::Common::CandyGrid::kNoCandy && at(first + 1) == c && at(first + 2) == c) return true;
    }
    return false;
}

// What a swap's first pass would do, read from the grid with the two pieces exchanged: the
// pieces it clears, what they earn, and what of the level's goals they advance.
struct SwapValue {
    // Both values serve to rank the swaps of one move against each other; they are never added to
    // the game's score or its goals.
    double score = 0.0;
    double goals = 0.0;
};

// The level's goals as the evaluation reads them, sorted out once per move: which are still
// open, and of which kind.
struct GoalView {
    // The pointers look into the goals of board.level and own nothing, so a view must not outlive
    // the level. A goal of some other kind leaves its pointer null, and a goal of no known kind
    // adds nothing in Evaluate.
    const Game::Common::CollectCandyGoal* candy = nullptr;
    const Game::Common::CollectElementGoal* element = nullptr;
    const Game::Common::CollectSpecialBlockGoal* block = nullptr;
    bool blockOrChocolate = false;
    bool collectable = false;
    bool score = false;
};

// Goals already complete are left out, so they no longer pull the bot towards them. Choose calls
// this again for every move, which picks up goals met since the last one.
std::vector<GoalView> OpenGoals(const GameBoard& board) {
    std::vector<GoalView> open;
    for (const auto& goal : board.level.goals) {
        if (goal->IsComplete(board.gameState)) continue;
        GoalView view;
        view.candy = dynamic_cast<const Game::Common::CollectCandyGoal*>(goal.get());
        view.element = dynamic_cast<const Game::Common::CollectElementGoal*>(goal.get());
        view.block = dynamic_cast<const Game::Common::CollectSpecialBlockGoal*>(goal.get());
        // For a chocolate goal `block` stays null; Evaluate reads that as having no block type to
        // compare with.
        view.blockOrChocolate = view.block || dynamic_cast<const Game::Common::DestroyAllChocolateGoal*>(goal.get());
        view.collectable = dynamic_cast<const Game::Common::CollectCollectableGoal*>(goal.get()) != nullptr;
        view.score = dynamic_cast<const Game::Common::ReachScoreGoal*>(goal.get()) != nullptr;
        open.push_back(view);
    }
    return open;
}

// Tries the swap through MatchesAfterSwap, which puts the board and grid back before it returns,
// and adds up points for the matches found. What falls in afterwards is not looked at. A swap
// without matches is worth 0 on both measures.
SwapValue Evaluate(GameBoard& board, Game::Common::CandyGrid& grid, const std::vector<GoalView>& goals,
                   const Candidate& c) {
    SwapValue value;
    if (c.combo) {
        // A combo clears far more than a line; the goals it serves are not read ahead.
        value.score = 2000.0;
        // High, but it can be beaten: a line of five cells that all hold honey, with one honey
        // goal open, comes to 25.
        value.goals = 20.0;
        return value;
    }
    GameObject* a = board.GetTile(c.x1, c.y1);
    GameObject* b = board.GetTile(c.x2, c.y2);
    const auto matches = MatchesAfterSwap(board, grid, c.x1, c.y1, c.x2, c.y2);
    if (matches.empty()) return value;

    const int width = board.level.width;
    // The cells cleared, each once and in cell order, as the goals below are added up.
    std::vector<int> cleared;
    for (const auto& m : matches) {
        const std::size_t n = m.tiles.size();
        // Three pieces give 180, four give 240 + 120 = 360 and five give 300 + 300 = 600, so one
        // long line outranks a short one by more than its extra pieces.
        value.score += 60.0 * static_cast<double>(n);
        if (n == 4) value.score += 120.0;
        if (n >= 5) value.score += 300.0;
        for (const auto& handle : m.tiles) {
            GameObject* piece = handle.Get();
            // The swapped pieces are read where they would stand after the swap.
            const int index = piece == b   ? c.x1 + c.y1 * width
                              : piece == a ? c.x2 + c.y2 * width
                                           : board.IndexOfTile(piece);
            if (index < 0) continue;
            cleared.push_back(index);
            // A striped or wrapped candy caught in the match is worth extra on both measures, even
            // if no goal asks for that candy.
            if (piece && (piece->GetComponent<Game::Common::StripedCandy>() || piece->GetComponent<Game::Common::WrappedCandy>())) {
                value.score += 200.0;
                value.goals += 1.0;
            }
            const auto* candy = piece ? piece->GetComponent<Game::Common::Candy>() : nullptr;
            for (const GoalView& goal : goals) {
                // Counted per piece and per open goal of that colour: three matching candies add
                // 9, with no look at how many the goal still needs.
                if (goal.candy && candy && candy->color == goal.candy->candyType) value.goals += 3.0;
            }
        }
    }
    // A cell that lies in two matches must earn the element, block and fruit points below just
    // once.
    std::sort(cleared.begin(), cleared.end());
    cleared.erase(std::unique(cleared.begin(), cleared.end()), cleared.end());
    for (const int index : cleared) {
        const int x = index % width;
        const int y = index / width;
        const auto at = static_cast<std::size_t>(index);
        for (const GoalView& goal : goals) {
            if (const auto* g = goal.element) {
                using Game::Common::ElementType;
                // The size tests guard each read, so a board whose list for an element is empty or
                // shorter than the grid simply counts as having none there.
                const bool has = (g->elementType == ElementType::Honey && at < board.honeys.size() && board.honeys[at]) ||
                                 (g->elementType == ElementType::Ice && at < board.ices.size() && board.ices[at]) ||
                                 (g->elementType == ElementType::Syrup1 && at < board.syrups1.size() && board.syrups1[at]) ||
                                 (g->elementType == ElementType::Syrup2 && at < board.syrups2.size() && board.syrups2[at]);
                if (has) value.goals += 5.0;
            } else if (goal.blockOrChocolate) {
                // Blocks are looked for beside the cleared cells, not in them. A block that
                // touches two cleared cells is counted twice and adds 8.
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const GameObject* next = board.GetTile(x + dx, y + dy);
                    const auto* block = next ? next->GetComponent<Game::Common::SpecialBlock>() : nullptr;
                    if (!block || block->type == Game::Common::SpecialBlockType::Unbreakable) continue;
                    // With a block goal the type has to agree; with no type to compare, every
                    // neighbour that got past the test above counts.
                    if (!goal.block || goal.block->specialBlockType == block->type) value.goals += 4.0;
                }
            } else if (goal.collectable) {
                // A cleared cell under a fruit lets it fall; the lower the fruit, the better.
                for (int above = y - 1; above >= 0; --above) {
                    // Row 0 is the top, so counting down walks upwards from the cleared cell. The
                    // search stops at the first fruit: clearing a cell in row 8 below it gives 2 +
                    // 4 = 6, in row 2 it gives 3.
                    const GameObject* piece = board.GetTile(x, above);
                    if (piece && piece->GetComponent<Game::Common::Collectable>()) {
                        value.goals += 2.0 + static_cast<double>(y) * 0.5;
                        break;
                    }
                }
            } else if (goal.score) {
                // A small weight per cleared cell, 0.6 for a line of three, so a score goal
                // favours larger clears without drowning out the other goals.
                value.goals += 0.2;
            }
        }
    }
    return value;
}

// Needs at least one candidate, since a draw from an empty list has no valid index; PlayOneGame
// tests for that first. The result refers into `candidates`, so that vector has to stay alive and
// unchanged while it is used.
const Candidate& Choose(GameBoard& board, const std::vector<Candidate>& candidates, PlayStrategy strategy,
                        Engine::Random& random) {
    if (strategy == PlayStrategy::Random) {
        return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    }
    // The best by the strategy's measure; ties go to a random one of the best.
    const std::vector<GoalView> goals = OpenGoals(board);
    // The board's colours, read once for every swap weighed.
    Game::Common::CandyGrid grid(board);
    std::vector<std::size_t> best;
    // Lower than any value Evaluate gives, so the first candidate always enters `best` and the
    // draw at the end has something to pick from.
    double bestFirst = -1.0;
    double bestSecond = -1.0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const SwapValue v = Evaluate(board, grid, goals, candidates[i]);
        // The goals strategy looks at goals first and lets the score break ties. The greedy one
        // looks at the score alone; its second measure is 0 throughout, so equal scores remain a
        // tie.
        const double first = strategy == PlayStrategy::Goals ? v.goals : v.score;
        const double second = strategy == PlayStrategy::Goals ? v.score : 0.0;
        if (first > bestFirst || (first == bestFirst && second > bestSecond)) {
            best.assign(1, i);
            bestFirst = first;
            bestSecond = second;
        } else if (first == bestFirst && second == bestSecond) {
            best.push_back(i);
        }
    }
    return candidates[best[static_cast<std::size_t>(random.Range(0, static_cast<int>(best.size())))]];
}

// With --boosters: one booster from the stock, when the level offers it, on a plain candy.
bool UseABooster(SceneRun& run, Engine::Random& random) {
    using Game::Common::BoosterType;
    GameBoard& board = run.Board();
    // Types are tried in this fixed order and at most one booster is spent per call. PlayOneGame
    // calls again after each success, so the stock is worked through one booster at a time.
    for (BoosterType type : {BoosterType::ColorBomb, BoosterType::Bomb, BoosterType::Lollipop}) {
        if (run.BoosterStock(type) <= 0) continue;
        auto* button = run.BoosterButton(type);
        if (!button || !button->gameObject->ActiveInHierarchy()) continue;
        std::vector<int> cells;
        for (int i = 0; i < static_cast<int>(board.tiles.size()); ++i) {
            if (board.IsNormalCandy(board.tiles[static_cast<std::size_t>(i)].Get())) cells.push_back(i);
        }
        // With no plain candy on the board the other types would have no target either, so the
        // search ends here instead of going on to the next type.
        if (cells.empty()) return false;
        const int cell = cells[static_cast<std::size_t>(random.Range(0, static_cast<int>(cells.size())))];
        // Remembered before the press: a booster counts as used when the stock has dropped below
        // this, not because a button was pressed or a cell was tapped.
        const int stock = run.BoosterStock(type);
        run.PressBoosterButton(type);
        // The press did not lead to choosing a target. Whatever it opened is closed, so it is not
        // in the way of the next type or of the swap that follows.
        if (!run.Scene().boosterMode) {
            run.CloseOpenPopups();
            continue;
        }
        run.Tap(cell % board.level.width, cell / board.level.width);
        run.RunUntilSettled(kSettleSeconds);
        // The tap was not taken as a target. The mode must not stay on, or the bot's next drag
        // would begin in it.
        if (run.Scene().boosterMode) run.TapBesideBoard();
        if (run.BoosterStock(type) < stock) return true;
    }
    return false;
}

// The text is read once and then serves both the check and every game of the level. The vectors of
// inputs, summaries and resources in RunPlaytest share one index per level.
struct LevelInput {
    std::string name;   // as given on the command line, or found in a folder
    std::string text;
};

struct LevelSummary {
    std::string name;
    int id = 0;
    std::string limitType;
    // Sized to the number of plays before any thread starts and not resized after, because the
    // workers hold references to the entries while they play.
    std::vector<PlayResult> results;
};

// Takes the values as a copy because it sorts them; the caller's list keeps its order. An empty
// list has no percentile and gives nullopt.
std::optional<double> Percentile(std::vector<int> values, double p) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least p of the values at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    // For 10, 20, 30, 40: p = 0.5 has rank 2 and gives 20, p = 0.9 has rank ceil(3.6) = 4 and
    // gives 40. p = 0 has rank 0 and gives the minimum, which LevelJson uses for "min".
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// The three keys are there even without values and then hold null, so a reader of the report need
// not test for missing ones.
Json Spread(const std::vector<int>& values) {
    Json out = Json::object();
    for (const auto& [key, p] : {std::pair{"p10", 0.10}, std::pair{"p50", 0.50}, std::pair{"p90", 0.90}}) {
        const auto v = Percentile(values, p);
        out[key] = v ? Json(static_cast<int>(*v)) : Json(nullptr);
    }
    return out;
}

// Sums up one level. Games that did not finish show up in "plays" and "unfinished" alone; rates,
// stars, scores, moves, reshuffles and boosters are taken from finished games.
Json LevelJson(const LevelSummary& level) {
    int wins = 0, finished = 0, reshuffles = 0, boosters = 0;
    std::array<int, 4> stars{};
    std::vector<int> left, scores, moves, winScores;
    int winMovesMin = -1;
    Json unfinished = Json::array();
    // Groups the unfinished games by the text of their problem. The map is ordered, so the list
    // comes out the same whichever thread met a problem first.
    std::map<std::string, int> problems;
    for (std::size_t i = 0; i < level.results.size(); ++i) {
        const PlayResult& r = level.results[i];
        if (!r.finished) {
            ++problems[r.problem];
            continue;
        }
        ++finished;
        reshuffles += r.reshuffles;
        boosters += r.boostersUsed;
        // The clamp keeps the index inside the array of four. Lost games are counted too, so the
        // four numbers add up to "finished".
        ++stars[static_cast<std::size_t>(std::clamp(r.stars, 0, 3))];
        scores.push_back(r.score);
        moves.push_back(r.moves);
        if (r.won) {
            ++wins;
            left.push_back(r.leftAtWin);
            winScores.push_back(r.score);
            // -1 stands for no win so far and becomes null in the report; the first win always
            // replaces it.
            if (winMovesMin < 0 || r.moves < winMovesMin) winMovesMin = r.moves;
        }
    }
    for (const auto& [problem, count] : problems) unfinished.push_back(Json{{"problem", problem}, {"games", count}});
    Json out = Json::object();
    out["level"] = level.name;
    out["id"] = level.id;
    out["limitType"] = level.limitType;
    out["plays"] = static_cast<int>(level.results.size());
    out["finished"] = finished;
    out["wins"] = wins;
    // Rounded to three places: 2 wins of 3 give 666.67, then 667, then 0.667. The factor 1000.0
    // also turns the division into a floating one, and a level with no finished game gets 0
    // instead of a division by zero.
    out["winRate"] = finished ? std::round(1000.0 * wins / finished) / 1000.0 : 0.0;
    out["stars"] = Json::array({stars[0], stars[1], stars[2], stars[3]});
    out["leftAtWin"] = Spread(left);
    out["score"] = Spread(scores);
    // The scores of the wins alone, which star thresholds are set from.
    Json winScore = Json::object();
    for (const auto& [key, p] : {std::pair{"min", 0.0}, std::pair{"p50", 0.50}, std::pair{"p80", 0.80}}) {
        const auto v = Percentile(winScores, p);
        winScore[key] = v ? Json(static_cast<int>(*v)) : Json(nullptr);
    }
    out["winScore"] = std::move(winScore);
    out["winMovesMin"] = winMovesMin < 0 ? Json(nullptr) : Json(winMovesMin);
    out["moves"] = Spread(moves);
    out["reshuffles"] = reshuffles;
    out["boostersUsed"] = boosters;
    out["unfinished"] = std::move(unfinished);
    return out;
}

std::string Cell(const Json& v) { return v.is_null() ? "-" : v.dump(); }

// Reads the finished report back instead of the results, so the table and the JSON cannot show
// different numbers.
void WriteTable(const Json& report, std::ostream& out) {
    char line[512];
    std::snprintf(line, sizeof line, "%-28s %5s %6s %-17s %-16s %-20s %5s %5s %s\n", "level", "plays", "win%",
                  "stars 0/1/2/3", "left p10/50/90", "score p10/50/90", "moves", "shuf", "unfinished");
    out << line;
    for (const Json& l : report["levels"]) {
        const Json& s = l["stars"];
        const std::string stars = s[0].dump() + "/" + s[1].dump() + "/" + s[2].dump() + "/" + s[3].dump();
        // Three percentiles in one column, such as 3/7/12, with an "s" behind them when the level
        // is limited by time.
        const std::string left = Cell(l["leftAtWin"]["p10"]) + "/" + Cell(l["leftAtWin"]["p50"]) + "/" +
                                 Cell(l["leftAtWin"]["p90"]) + (l["limitType"] == "Time" ? "s" : "");
        const std::string score =
            Cell(l["score"]["p10"]) + "/" + Cell(l["score"]["p50"]) + "/" + Cell(l["score"]["p90"]);
        std::string unfinished;
        for (const Json& u : l["unfinished"]) {
            unfinished += (unfinished.empty() ? "" : ", ") + u["games"].dump() + " " + u["problem"].get<std::string>();
        }
        std::string name = l["level"].get<std::string>();
        // Keeps the end of a long path, where the file name is: three dots and the last 25
        // characters fill the 28 of the column.
        if (name.size() > 28) name = "..." + name.substr(name.size() - 25);
        std::snprintf(line, sizeof line, "%-28s %5d %5.1f%% %-17s %-16s %-20s %5s %5d %s\n", name.c_str(),
                      l["plays"].get<int>(), 100.0 * l["winRate"].get<double>(), stars.c_str(), left.c_str(),
                      score.c_str(), Cell(l["moves"]["p50"]).c_str(), l["reshuffles"].get<int>(),
                      unfinished.empty() ? "-" : unfinished.c_str());
        out << line;
    }
}

// True when the whole text is one number within min and max. "12x" fails because parsing stops
// before the end, and a number too large for long long fails through the error code. `value` may
// be overwritten even on false, so it is to be used after true alone.
bool ParseWhole(const std::string& text, long long& value, long long min, long long max) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

// nullopt means the file could not be opened or reading it broke off. An empty file is no failure
// here: it gives an empty string.
std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Level files in the order of their numbers ("2.json" before "10.json"), then by name.
std::vector<fs::path> LevelFilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // Just the folder itself is read, not those below it. If it cannot be opened the loop has no
    // entries, and RunPlaytest reports a folder without level files.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    const auto number = [](const fs::path& p) {
        long long n = 0;
        const std::string stem = p.stem().string();
        // -1 marks a name that is no whole number from 0 to 2^40, so "12.json" gives 12 and
        // "bonus.json" gives -1.
        return ParseWhole(stem, n, 0, 1LL << 40) ? n : -1;
    };
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        const long long na = number(a), nb = number(b);
        // Numbered files come before named ones. Two files with the same number, like "2.json" and
        // "02.json", go on to the name, so the order is always settled.
        if ((na >= 0) != (nb >= 0)) return na >= 0;
        if (na != nb) return na < nb;
        return a.filename() < b.filename();
    });
    return files;
}

} // namespace

// Makes the exchange for real on the board and in the grid, runs the four detectors on it and
// takes it back. The grid must describe this board as it stands and both cells must lie on it. On
// return both are as before, so Choose can use one grid for all its candidates.
std::vector<Game::Common::Match> MatchesAfterSwap(GameBoard& board, Game::Common::CandyGrid& grid, int x1, int y1,
                                                  int x2, int y2) {
    const auto ia = static_cast<std::size_t>(x1 + y1 * grid.width);
    const auto ib = static_cast<std::size_t>(x2 + y2 * grid.width);
    GameObject* a = board.GetTile(x1, y1);
    GameObject* b = board.GetTile(x2, y2);
    board.SetTile(b, x1, y1);
    board.SetTile(a, x2, y2);
    // Pieces and colours have to change together, as the detectors are handed both and would
    // otherwise see two different boards.
    std::swap(grid.colors[ia], grid.colors[ib]);
    // The notes as they were before the exchange. They decide below how much of the board is
    // scanned, and they are put back at the end.
    const bool runAcross = grid.runAcross;
    const bool runDown = grid.runDown;
    // A run after the exchange passes through one of the two cells, or stood there before it
    // (the grid's notes then say so): the notes may only ever be too hopeful, which costs a
    // look but never a match.
    grid.runAcross = runAcross || RunThrough(grid, x1, y1, true) || RunThrough(grid, x2, y2, true);
    grid.runDown = runDown || RunThrough(grid, x1, y1, false) || RunThrough(grid, x2, y2, false);
    // On a board with no run across before the exchange, a run across after it lies in the
    // row of one of the two cells, and the same goes for the runs down and their columns; a
    // shape holds a run each way, so without either kind of run before, a shape after holds
    // one of the two cells and has its anchor near it. The detectors look only there, and
    // everywhere once the board held such runs already.
    Game::Common::ScanArea lines;
    // The smallest box around the two cells: for (3,2) and (4,2) it is columns 3 to 4 of row 2.
    lines.left = std::min(x1, x2);
    lines.right = std::max(x1, x2);
    lines.top = std::min(y1, y2);
    lines.bottom = std::max(y1, y2);
    Game::Common::ScanArea across;
    if (!runAcross) across = lines;
    Game::Common::ScanArea down;
    if (!runDown) down = lines;
    Game::Common::ScanArea shapes;
    // One missing kind is enough to narrow the search: a shape needs a run each way, so the run of
    // the missing kind must be new and must pass through a swapped cell. The box is widened by the
    // reach on every side because the shape's anchor may lie outside it.
    if (!runAcross || !runDown) {
        constexpr int reach = Game::Common::kShapeReach;
        shapes = {lines.left - reach, lines.top - reach, lines.right + reach, lines.bottom + reach};
    }
    auto tShaped = board.tShapedMatchDetector->DetectMatches(board, grid, shapes);
    auto lShaped = board.lShapedMatchDetector->DetectMatches(board, grid, shapes);
    auto horizontal = board.horizontalMatchDetector->DetectMatches(board, grid, across);
    auto vertical = board.verticalMatchDetector->DetectMatches(board, grid, down);
    // The trial is undone after the last detector has run and before the matches are combined.
    // Leaving out a part of this would make every later candidate be judged on a changed board or
    // grid.
    grid.runAcross = runAcross;
    grid.runDown = runDown;
    std::swap(grid.colors[ia], grid.colors[ib]);
    board.SetTile(a, x1, y1);
    board.SetTile(b, x2, y2);
    return Game::Common::CombineMatches(std::move(tShaped), std::move(lShaped), std::move(horizontal),
                                        std::move(vertical));
}

// Depends on the run's seed, the file name and the play number alone, so neither the number of
// threads nor the order of the jobs changes a game. Two files of the same name in different
// folders get the same seeds.
std::uint64_t GameSeed(std::uint64_t seed, const std::string& levelName, int play) {
    // FNV-1a of the level's file name, so adding a level changes no other level's games.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    // The byte is read as unsigned so that a character above 127 changes just the low bits,
    // whether or not char is signed on the platform.
    for (unsigned char c : fs::path(levelName).filename().string()) h = (h ^ c) * 0x100000001b3ULL;
    // The constant keeps seed and play from being interchangeable: without it, seed 1 with play 2
    // and seed 2 with play 1 would mix to the same value.
    const std::uint64_t mixed = Mix(Mix(seed) ^ h ^ Mix(static_cast<std::uint64_t>(play) + 0x632be59bd9b4e019ULL));
    return mixed == 0 ? 1 : mixed;
}

PlayResult PlayOneGame(const std::string& levelText, const std::string& levelName, std::uint64_t seed,
                       const PlaytestOptions& options, const std::string& profileDir,
                       const Engine::Resources* sharedResources, int levelId) {
    PlayResult result;
    std::error_code ec;
    // Clears what the worker's previous game left in this folder, so each game starts without a
    // profile. A folder that does not exist is fine here, and the error code keeps a failure from
    // throwing.
    fs::remove_all(profileDir, ec);
    SceneRunOptions runOptions;
    runOptions.levelText = levelText;
    runOptions.levelId = levelId;
    runOptions.levelName = levelName;
    runOptions.seed = seed;
    // A profile only when the boosters need their stock: a game without one plays the same,
    // and its writes cost more than the game itself.
    if (options.boosters) runOptions.profileDir = profileDir;
    runOptions.giveBoosters = options.boosters;
    runOptions.sharedResources = sharedResources;
    // Every level was read before the first game was played.
    runOptions.textsChecked = true;
    SceneRun run(runOptions);
    PlayEvents events;
    GameBoard& board = run.Board();
    board.events = &events;
    // Declared after `run` and `events`, so it is destroyed before them on every way out, an
    // exception included. The board's pointer is then already null when `events` goes away and
    // while the scene is torn down.
    struct Detach {
        GameBoard& board;
        ~Detach() { board.events = nullptr; }
    } detach{board};
    // The bot's own choices: a stream of its own, so they never shift the game's.
    Engine::Random random(Mix(seed ^ 0x5851f42d4c957f2dULL));
    // Without the option this starts as true, and the booster step is skipped for the whole game.
    bool usedBoosters = !options.boosters;
    int reshufflesWithoutMove = 0;
    for (;;) {
        if (!run.RunUntilSettled(kSettleSeconds)) {
            result.problem = "never settles";
            break;
        }
        if (run.Ended()) {
            result.finished = true;
            break;
        }
        if (result.moves >= kMaxMoves) {
            result.problem = "too many moves";
            break;
        }
        if (!usedBoosters) {
            // A booster changes the board, so the loop starts over to let it settle and to test
            // for an end. Boosters are not counted as moves. After the first call that uses none,
            // they are not tried again in this game.
            if (UseABooster(run, random)) {
                ++result.boostersUsed;
                continue;
            }
            usedBoosters = true;
        }
        auto candidates = LegalSwaps(board);
        if (candidates.empty()) {
            // No move: the board reshuffles itself once its hint finds nothing. A board that
            // reshuffles again and again without ever offering a move (nothing left to shuffle)
            // is a board with no move.
            const int before = events.reshuffles;
            Engine::World& world = run.World();
            world.RunUntil([&] { return run.Ended() || events.reshuffles > before || board.WaitsToReshuffle(); },
                           kReshuffleWaitSeconds);
            const bool reshuffling = events.reshuffles > before || board.WaitsToReshuffle();
            // If the game has ended, the counter is left alone and the top of the loop records the
            // end. If nothing was reshuffling within the wait, the game is given up at once;
            // otherwise up to ten rounds in a row are allowed.
            if (run.Ended() || (reshuffling && ++reshufflesWithoutMove <= kMaxReshufflesWithoutMove)) continue;
            result.problem = "no move";
            break;
        }
        reshufflesWithoutMove = 0;
        // `pick` refers into `candidates`, which lives until the end of this round and is not
        // touched before the drag.
        const Candidate& pick = Choose(board, candidates, options.strategy, random);
        run.Drag(pick.x1, pick.y1, pick.x2, pick.y2);
        ++result.moves;
    }
    // These fields are filled in for games that were given up as well; LevelJson tells the two
    // apart by `finished`.
    result.won = std::string(run.Outcome()) == "won";
    result.stars = run.Stars().value_or(0);
    result.score = board.gameState.score;
    result.reshuffles = events.reshuffles;
    if (result.won) result.leftAtWin = std::max(0, run.Scene().limitLeftAtWin);
    return result;
}

// Written by hand, apart from the parsing in RunPlaytest, so an option or default changed there
// has to be changed here as well. RunPlaytest does not print this text itself.
std::string PlaytestUsageText() {
    return "usage: match3 playtest LEVEL|DIR... [--plays N] [--strategy random|greedy|goals] [--jobs N]\n"
           "                      [--seed S] [--json] [--boosters]\n"
           "\n"
           "Plays every level given (a folder gives each .json file in it) N times through the game\n"
           "scene with a bot, each game with its own seed, and reports per level the win rate, the\n"
           "stars 0-3, the moves or seconds left at a win, the final score and the moves played\n"
           "(p10/p50/p90), the reshuffles, and the games that could not finish.\n"
           "  --plays N        games per level (default 200)\n"
           "  --strategy S     random: a uniformly drawn legal swap, combos included; greedy: the swap\n"
           "                   whose first pass scores most; goals: the swap that advances the level's\n"
           "                   goals most, then score (default goals)\n"
           "  --jobs N         games at once, each on its own thread and world (default: every core);\n"
           "                   the result is the same whatever N is\n"
           "  --seed S         the run's seed (default 1)\n"
           "  --json           one JSON object instead of the table (docs/sim.md describes it)\n"
           "  --boosters       the bot also uses the boosters a first play of the level has\n"
           "A progress bar goes to stderr while it runs on a terminal. Exit code 0, 1 when a level cannot\n"
           "be read, 2 for bad arguments.\n";
}

// Works in fixed stages: arguments, reading files, checking every level, playing, reporting.
// Nothing goes to `out` before the last stage, so a run that stops early leaves no half report
// behind.
int RunPlaytest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlaytestOptions options;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it again as an
        // option or path. It takes whatever comes next: "--jobs --json" fails because "--json" is
        // no number.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        long long n = 0;
        if (a == "--plays") {
            auto v = value();
            // The comma operator writes the message first and then makes 2 the value that is
            // returned; the other argument errors use the same form.
            if (!v || !ParseWhole(*v, n, 1, 1000000)) return err << "match3 playtest: --plays needs a whole number from 1\n", 2;
            options.plays = static_cast<int>(n);
        } else if (a == "--jobs") {
            auto v = value();
            if (!v || !ParseWhole(*v, n, 1, 1024)) return err << "match3 playtest: --jobs needs a whole number from 1\n", 2;
            options.jobs = static_cast<int>(n);
        } else if (a == "--seed") {
            auto v = value();
            std::uint64_t seed = 0;
            const char* begin = v ? v->data() : nullptr;
            // Seeds are unsigned 64-bit numbers, and the upper half of them would not fit the
            // signed value of ParseWhole.
            if (!v || v->empty() || std::from_chars(begin, begin + v->size(), seed).ptr != begin + v->size()) {
                return err << "match3 playtest: --seed needs a whole number\n", 2;
            }
            options.seed = seed;
        } else if (a == "--strategy") {
            auto v = value();
            if (v && *v == "random") options.strategy = PlayStrategy::Random;
            else if (v && *v == "greedy") options.strategy = PlayStrategy::Greedy;
            else if (v && *v == "goals") options.strategy = PlayStrategy::Goals;
            else return err << "match3 playtest: --strategy needs random, greedy or goals\n", 2;
        } else if (a == "--json") {
            options.json = true;
        } else if (a == "--boosters") {
            options.boosters = true;
        } else if (!a.empty() && a[0] == '-') {
            return err << "match3 playtest: unknown option '" << a << "'\n", 2;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) return err << "match3 playtest: needs a level file or a folder of levels\n", 2;

    std::vector<LevelInput> levels;
    for (const std::string& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            const auto files = LevelFilesIn(p);
            if (files.empty()) return err << "match3 playtest: the folder '" << p << "' has no level files\n", 2;
            for (const fs::path& f : files) {
                auto text = ReadText(f);
                if (!text) return err << "match3 playtest: cannot read the level file '" << f.string() << "'\n", 2;
                levels.push_back({f.string(), *text});
            }
        } else {
            auto text = fs::is_regular_file(p, ec) ? ReadText(p) : std::nullopt;
            if (!text) return err << "match3 playtest: cannot read the level file '" << p << "'\n", 2;
            levels.push_back({p, *text});
        }
    }
    // A level the game cannot load is named before any game is played.
    std::vector<LevelSummary> summaries(levels.size());
    // The games' throw-away profiles: in memory where the system has a folder for it, so their
    // writes wait for no disk.
    std::error_code shmError;
    const fs::path scratchBase = fs::is_directory("/dev/shm", shmError) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps two runs at the same time from clearing each other's profiles.
    const fs::path scratchRoot = scratchBase / ("match3-playtest-" + std::to_string(::getpid()));
    struct RemoveScratch {
        fs::path path;
        // Runs on every return from here on. It uses the error code form because an exception out
        // of a destructor would end the program.
        ~RemoveScratch() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } removeScratch{scratchRoot};
    // The first level's check decodes the art and sounds once (the end popups' too); every
    // later check copies them. A level's games copy its check's resources: the level's text is
    // in them, and what the check made from it (the list of levels) is not made again.
    std::optional<Engine::Resources> shared;
    // Given its full size now, as the games are passed pointers to its elements and these must not
    // move.
    std::vector<Engine::Resources> levelResources(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        try {
            SceneRunOptions check;
            check.levelText = levels[i].text;
            check.levelName = levels[i].name;
            check.sharedResources = shared ? &*shared : nullptr;
            SceneRun run(check);
            if (!shared) {
                shared = run.ResourcesForSharing();
                levelResources[i] = *shared;
            } else {
                levelResources[i] = run.World().resources;
            }
            summaries[i].name = levels[i].name;
            summaries[i].id = run.LevelId();
            summaries[i].limitType =
                run.Board().level.limitType == Game::Common::LimitType::Time ? "Time" : "Moves";
        } catch (const std::exception& e) {
            err << "match3 playtest: " << e.what() << "\n";
            return 1;
        }
        // The slots must exist before the workers start, since they are written by index from
        // several threads.
        summaries[i].results.resize(static_cast<std::size_t>(options.plays));
    }

    const std::size_t total = levels.size() * static_cast<std::size_t>(options.plays);
    // hardware_concurrency may return 0 when the count is unknown; one thread is used then.
    const int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex errorLock;
    std::string firstError;
    const bool showProgress = ::isatty(2) != 0;
    const auto worker = [&](int index) {
        const std::string profileDir = (scratchRoot / ("worker" + std::to_string(index))).string();
        for (;;) {
            // Each number is handed out once, so no game is played twice or left out. A worker
            // ends when it draws a number past the last job.
            const std::size_t job = next.fetch_add(1);
            if (job >= total) return;
            // Jobs run level by level: with 200 plays, job 450 is play 50 of the third level,
            // index 2.
            const std::size_t level = job / static_cast<std::size_t>(options.plays);
            const int play = static_cast<int>(job % static_cast<std::size_t>(options.plays));
            // No other thread writes this slot, so storing the result needs no lock.
            PlayResult& slot = summaries[level].results[static_cast<std::size_t>(play)];
            try {
                slot = PlayOneGame(levels[level].text, levels[level].name,
                                   GameSeed(options.seed, levels[level].name, play), options, profileDir,
                                   &levelResources[level], summaries[level].id);
            } catch (const std::exception& e) {
                // A game that throws counts as unfinished and the worker goes on with the next
                // job. Just one error text is kept for the end; with several threads, which game
                // it names depends on timing.
                slot = PlayResult{};
                slot.problem = std::string("error: ") + e.what();
                std::lock_guard lock(errorLock);
                if (firstError.empty()) firstError = levels[level].name + ": " + e.what();
            }
            // Counted for failed games too, or the progress loop, which waits for the full total,
            // would never end.
            done.fetch_add(1);
        }
    };
    std::vector<std::thread> threads;
    // No more threads than games, so a short run starts none that would have nothing to do.
    for (int i = 0; i < std::min<int>(jobs, static_cast<int>(total)); ++i) threads.emplace_back(worker, i);
    if (showProgress) {
        while (done.load() < total) {
            const std::size_t d = done.load();
            const int width = 40;
            // 150 of 600 games fill 10 of the 40 places.
            const int filled = static_cast<int>(width * d / std::max<std::size_t>(total, 1));
            std::fprintf(stderr, "\r[%s%s] %zu/%zu games", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                         std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), d, total);
            std::fflush(stderr);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::fprintf(stderr, "\r%*s\r", 70, "");
    }
    // The results and the error text may be read without a lock only after this. The threads also
    // use local variables of this function, so they must be finished before it returns.
    for (auto& t : threads) t.join();

    // The number of jobs is left out, as it does not change the games. Keys keep the order in
    // which they are added here.
    Json report = Json::object();
    report["seed"] = options.seed;
    report["plays"] = options.plays;
    report["strategy"] = options.strategy == PlayStrategy::Random ? "random"
                         : options.strategy == PlayStrategy::Greedy ? "greedy"
                                                                     : "goals";
    report["boosters"] = options.boosters;
    Json list = Json::array();
    // Levels appear in the order they were given, not the order in which their games finished.
    for (const LevelSummary& s : summaries) list.push_back(LevelJson(s));
    report["levels"] = std::move(list);
    if (options.json) {
        out << report.dump(2) << "\n";
    } else {
        WriteTable(report, out);
    }
    // Comes after the report, which already counts the failed games as unfinished; such errors
    // leave the return value at 0.
    if (!firstError.empty()) err << "match3 playtest: " << firstError << "\n";
    return 0;
}

} // namespace Tavrel::App
