// The soak: plays many thousands of random legal moves, boosters and special-candy combos on
// every shipped level, through the board and its input exactly as the game does, and checks
// the board after every settled move. Built into every build (the sanitised one included);
// scripts/soak.sh runs it for long, the test command for a moment.
//
//   m3_soak [--moves N] [--seed S] [--levels DIR] [--replay-every K] [--quiet]
//   m3_soak --game LEVEL:SEED [--verbose]   plays one game again, printing every action
//
// Prints what it played and every broken rule; exits 1 when a rule broke, 2 on bad arguments.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/BoardSimulation.h"
#include "content/BoardTemplates.h"
#include "core/JsonReader.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/common/BoardNotation.h"
#include "game/common/Candy.h"
#include "game/common/ColorBomb.h"
#include "game/common/GameBoard.h"
#include "game/common/Level.h"
#include "game/common/LevelTile.h"
#include "game/common/PlayerProfile.h"
#include "game/common/SpecialBlock.h"
#include "game/common/Tile.h"

namespace {

namespace fs = std::filesystem;
using namespace Tavrel;
using Game::Common::BoosterType;
using Game::Common::ElementType;
using Game::Common::GameBoard;
using Game::Common::SpecialBlockType;

// Budget given to each RunUntilSettled call. A board still moving after this long counts as a
// broken rule, so a stuck board ends its game instead of hanging the soak.
constexpr double kSettleSeconds = 600.0;
// A game that goes on this long is ended and the next one started.
constexpr int kMaxActionsPerGame = 400;

// The defaults are what a run without arguments uses; ParseArgs overwrites them one flag at a
// time.
struct Options {
    long long moves = 2000;
    std::uint64_t seed = 1;
    fs::path levels = fs::path(M3_SOURCE_ASSETS) / "Levels";
    // With 10, games 1, 11, 21 and so on are played a second time and compared; zero or less
    // replays none.
    int replayEvery = 10;
    bool quiet = false;
    // Zero means the normal run over all levels.
    int onlyLevel = 0;  // --game LEVEL:SEED plays that one game
    bool verbose = false;  // --verbose: every action and the board before it
    std::uint64_t onlySeed = 0;
};

// One thing the player did, kept so that a game can be played again from its seed.
struct Action {
    enum class Kind { Drag, Booster, TapBeside } kind = Kind::Drag;
    // Grid cells, not pieces: a replay builds new objects, so only coordinates mean the same thing
    // in both games. A booster other than Switch uses just the first pair.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    BoosterType booster = BoosterType::Bomb;
};

// Added up over the whole run. Every broken rule counts in failures, printed or not, and that
// number alone decides between exit codes 0 and 1.
struct Totals {
    long long moves = 0;       // swaps tried (legal, combos and refused) and boosters armed
    long long legalSwaps = 0;
    long long combos = 0;
    long long boosters = 0;
    long long games = 0;
    long long wins = 0;
    long long replays = 0;
    long long failures = 0;
};

// What the board starts with, for the rules on what can be collected.
struct Initial {
    // Taken once in NewGame. Check compares it with what is left and what was collected.
    std::map<ElementType, int> elements;
    int marshmallows = 0;
};

// Each game gets a world of its own; only the options, the totals and the profile folder are
// shared between games. Run must set profileDir before the first Play, because NewGame opens its
// preference store there.
class Soak {
public:
    explicit Soak(const Options& options_) : options(options_) {}

    // Returns the process exit code: 0 when no rule broke, 1 when one did, 2 when the levels
    // folder holds no usable level.
    int Run();

private:
    struct Game;
    std::unique_ptr<Game> NewGame(int level, std::uint64_t seed);
    // Plays one game, choosing actions with `chooser` (or replaying `script`); returns the
    // final hash.
    std::uint64_t Play(int level, std::uint64_t seed, std::vector<Action>& script, bool replaying);
    // Also stores the score and counters it saw, since the next call compares against them. It
    // therefore has to see the settled boards of one game in order.
    void Check(Game& game, const char* after);
    void Fail(const Game& game, const std::string& what);

    Options options;
    Totals totals;
    fs::path profileDir;
};

// Everything one game owns, plus what Check remembers from the previous settled board.
struct Soak::Game {
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::World::Scope> scope;
    std::unique_ptr<Content::BoardSimulation> sim;
    int level = 0;
    std::uint64_t seed = 0;
    Initial initial;
    int lastScore = 0;
    // Keyed by kind and enum number, such as "candy 2".
    std::map<std::string, int> lastCounts;
    int actions = 0;
    // Set by any broken rule; Play leaves its loop on it, as later checks on a broken board would
    // mostly repeat the first report.
    bool failed = false;
    // The scope and the simulation were both built on the world, so they have to go before it.
    ~Game() {
        sim.reset();
        scope.reset();
        world.reset();
    }
};

std::unique_ptr<Soak::Game> Soak::NewGame(int level, std::uint64_t seed) {
    auto game = std::make_unique<Game>();
    game->level = level;
    game->seed = seed;
    Engine::WorldOptions worldOptions;
    // A manual clock keeps the game from following wall time, so a replay does not depend on how
    // fast the machine runs.
    worldOptions.clock = Engine::Clock::Mode::Manual;
    // The same number also seeds the chooser in Play, so level and seed together name a whole
    // game.
    worldOptions.seed = seed;
    game->world = std::make_unique<Engine::World>(worldOptions);
    game->scope = std::make_unique<Engine::World::Scope>(*game->world);
    Engine::World& world = *game->world;
    world.SetPresented(false);  // nothing is drawn: effects are skipped, as in the simulation
    world.platform.screenWidth = 1080;
    world.platform.screenHeight = 1920;
    // The parent folder is added because the files are asked for with their folder, as in
    // Levels/12. The second root brings in the game's own assets when --levels points elsewhere.
    world.resources.AddRoot(options.levels.parent_path());
    world.resources.AddRoot(M3_SOURCE_ASSETS);
    world.SetPreferences(std::make_unique<Engine::PreferenceStore>(profileDir));
    // The folder is shared by all games of the run. Without this, a game would start with what the
    // one before it had stored, and a replay could differ from its first playing.
    world.Prefs().DeleteAll();
    Content::RegisterBoardTemplates(world.resources);
    game->sim = std::make_unique<Content::BoardSimulation>(world, level);
    game->sim->scene.endsTheLevel = true;
    game->sim->GiveOneOfEachBooster();
    game->sim->Load();
    // Counted after Load, when the records exist, and before StartGame. Check reads this same list
    // later, when play has changed it, so the starting numbers cannot be recovered afterwards.
    const auto& tiles = game->sim->board->level.tiles;
    for (const auto& record : tiles) {
        if (!record) continue;
        ++game->initial.elements[record->elementType];
        // Marshmallow is a kind of block and not an element, so it is recognised by the record's
        // class and counted apart.
        if (const auto* block = dynamic_cast<const Tavrel::Game::Common::SpecialBlockTile*>(record.get());
            block && block->type == SpecialBlockType::Marshmallow)
            ++game->initial.marshmallows;
    }
    game->sim->StartGame();
    return game;
}

void Soak::Fail(const Game& game, const std::string& what) {
    // Counts every failure, but prints only the first 20 and adds the board picture only to the
    // first 5, so that one fault on many levels does not flood the output.
    ++totals.failures;
    if (totals.failures <= 20) {
        std::cout << "BROKEN level " << game.level << " seed " << game.seed << " action " << game.actions << ": "
                  << what << "\n";
        if (game.sim && totals.failures <= 5) std::cout << Tavrel::Game::Common::BoardPicture(*game.sim->board) << "\n";
    }
}

// Compares each axis within a thousandth of a world unit, because a position reached by movement
// may differ from the cell's by rounding.
bool Near(Engine::Vec2 a, Engine::Vec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; }

// The rules every settled board keeps.
void Soak::Check(Game& game, const char* after) {
    const GameBoard& board = *game.sim->board;
    const auto& level = board.level;
    const int width = level.width;
    const int height = level.height;
    const auto cells = static_cast<std::size_t>(width * height);
    // Marks the game as failed but does not leave Check, so one bad board can report several rules
    // at once.
    const auto fail = [&](const std::string& what) {
        game.failed = true;
        Fail(game, std::string(after) + ": " + what);
    };
    // Has to come first and return: everything below indexes these three lists with the same cell
    // number and would read past the end of a short one.
    if (board.tiles.size() != cells || board.tilePositions.size() != cells || level.tiles.size() != cells) {
        fail("the per-cell lists do not have one entry per cell");
        return;
    }
    // Every playable cell holds exactly one piece or block, in its place; holes hold none.
    std::set<const Engine::GameObject*> seen;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cells are stored row by row: on a board 9 wide, cell (2,3) is index 2 + 3 * 9 = 29.
            const auto i = static_cast<std::size_t>(x + y * width);
            const Engine::GameObject* piece = board.tiles[i].Get();
            // The level record decides what is a hole; the piece list only shows that nothing is
            // there.
            const bool hole = dynamic_cast<const Tavrel::Game::Common::HoleTile*>(level.tiles[i].get()) != nullptr;
            const std::string cell = "cell (" + std::to_string(x) + "," + std::to_string(y) + ")";
            if (hole) {
                if (piece) fail(cell + " is a hole but holds a piece");
                continue;
            }
            if (!piece) {
                // Falls stop on blocks: a cell with a block above it may stay empty.
                bool shadowed = false;
                // Row 0 is the top, so this walks up the column. A block at (3,2) excuses an empty
                // (3,3) and an empty (3,5) alike, whatever lies between.
                for (int above = y - 1; above >= 0 && !shadowed; --above) {
                    const Engine::GameObject* upper = board.tiles[static_cast<std::size_t>(x + above * width)].Get();
                    shadowed = upper && upper->GetComponent<Tavrel::Game::Common::SpecialBlock>();
                }
                // A level may start with empty cells; the first fall (after the first piece
                // destroyed, which scores) fills them.
                if (!shadowed && board.gameState.score > 0)
                    fail(cell + " is empty after the board settled, with no block above it");
                continue;
            }
            // Inserting a pointer twice fails, which reveals one object listed in two cells. The
            // set's size is then the number of distinct pieces, used for the count further down.
            if (!seen.insert(piece).second) fail(cell + " holds a piece that is in another cell too");
            const auto* tile = piece->GetComponent<Tavrel::Game::Common::Tile>();
            // The missing component is ruled out here, before the next branch reads its
            // coordinates.
            if (!piece->ActiveInHierarchy() || !tile) fail(cell + " holds an object that is not a live piece");
            else if (tile->x != x || tile->y != y)
                fail(cell + " holds a piece that thinks it is at (" + std::to_string(tile->x) + "," + std::to_string(tile->y) + ")");
            if (!Near(piece->transform.Position(), board.tilePositions[i])) fail(cell + "'s piece is not on its cell");
        }
    }
    // No piece outside the grid: every live piece is one of the board's.
    const auto live = game.world->FindObjectsOfType<Tavrel::Game::Common::Tile>();
    // A piece that left the grid but was never destroyed would make the first number larger.
    if (live.size() != seen.size())
        fail(std::to_string(live.size()) + " pieces are shown but the board holds " + std::to_string(seen.size()));
    // The element objects agree with the live map of elements.
    const auto count = [&](ElementType type) {
        // Counts the live records, which change as elements are collected, so the result is what
        // is left now.
        int n = 0;
        for (const auto& record : level.tiles)
            if (record && record->elementType == type) ++n;
        return n;
    };
    const auto& state = board.gameState;
    // Counters never negative, the score never falls, counters never shrink.
    if (state.score < game.lastScore) fail("the score fell from " + std::to_string(game.lastScore) + " to " + std::to_string(state.score));
    // Kept for the next settled board, which may equal this score but not go below it.
    game.lastScore = state.score;
    if (board.currentLimit < 0) fail("the limit is " + std::to_string(board.currentLimit));
    // Four maps are joined into one. The prefix keeps equal enum numbers apart: "candy 1" and
    // "block 1" are different counters.
    std::map<std::string, int> counts;
    for (const auto& [k, v] : state.collectedCandies) counts["candy " + std::to_string(static_cast<int>(k))] = v;
    for (const auto& [k, v] : state.collectedElements) counts["element " + std::to_string(static_cast<int>(k))] = v;
    for (const auto& [k, v] : state.collectedSpecialBlocks) counts["block " + std::to_string(static_cast<int>(k))] = v;
    for (const auto& [k, v] : state.collectedCollectables) counts["fruit " + std::to_string(static_cast<int>(k))] = v;
    for (const auto& [name, value] : counts) {
        if (value < 0) fail(name + " counter is negative");
        // A counter seen for the first time has no earlier value to compare with.
        if (const auto it = game.lastCounts.find(name); it != game.lastCounts.end() && value < it->second)
            fail(name + " counter shrank");
    }
    game.lastCounts = std::move(counts);
    for (BoosterType type : Core::EnumValues<BoosterType>())
        if (game.sim->BoosterStock(type) < 0) fail("a booster stock is negative");
    // Collected never more than the board held: what is left plus what was collected is what
    // the level started with (a double syrup turns into a single one when hit).
    const auto collected = [&](ElementType type) { return state.CollectedElements(type); };
    // Looks the type up without inserting it, so an element the level never had reads as zero.
    const auto initial = [&](ElementType type) {
        const auto it = game.initial.elements.find(type);
        return it == game.initial.elements.end() ? 0 : it->second;
    };
    // Nothing may appear or vanish uncounted: a level that began with 8 honey and has 3 collected
    // must have exactly 5 left.
    for (ElementType type : {ElementType::Honey, ElementType::Ice, ElementType::Syrup2}) {
        if (count(type) + collected(type) != initial(type))
            fail(std::string(Core::EnumName(type)) + ": " + std::to_string(count(type)) + " left and " +
                 std::to_string(collected(type)) + " collected of " + std::to_string(initial(type)));
    }
    // Each double syrup hit adds a single one. Starting from 4 single and 2 double, one hit on a
    // double leaves 5 single with 0 collected, and 5 + 0 equals 4 + 1.
    if (count(ElementType::Syrup1) + collected(ElementType::Syrup1) != initial(ElementType::Syrup1) + collected(ElementType::Syrup2))
        fail("Syrup1 left and collected do not add up to what the board held");
    // Only an upper limit: fewer is normal while some are still on the board.
    if (state.CollectedSpecialBlocks(SpecialBlockType::Marshmallow) > game.initial.marshmallows)
        fail("more marshmallow collected than the board held");
}

// Boils the visible end state down to one number: both pictures, the score, the limit and the
// candy counters. No addresses go in, so two separate worlds can be compared.
std::uint64_t Hash(const GameBoard& board) {
    std::ostringstream text;
    text << Tavrel::Game::Common::BoardPicture(board) << "|" << Tavrel::Game::Common::ElementsPicture(board) << "|"
         << board.gameState.score << "|" << board.currentLimit;
    for (const auto& [k, v] : board.gameState.collectedCandies) text << "," << v;
    std::uint64_t h = 1469598103934665603ull;
    // Each byte is mixed in and multiplied, so order matters; unsigned overflow just wraps. The
    // cast stops a negative char from spreading its sign over the upper bits.
    for (const char c : text.str()) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// Null gives false, so empty cells and holes can be passed in directly.
bool IsSpecial(const Engine::GameObject* piece) {
    return piece && (piece->GetComponent<Tavrel::Game::Common::StripedCandy>() ||
                     piece->GetComponent<Tavrel::Game::Common::WrappedCandy>() ||
                     piece->GetComponent<Tavrel::Game::Common::ColorBomb>());
}

std::uint64_t Soak::Play(int level, std::uint64_t seed, std::vector<Action>& script, bool replaying) {
    // Each round settles the board, checks it, takes one action and performs it; that action's
    // result is settled and checked at the top of the next round. A first playing appends its
    // actions to the script, a replay reads them back and chooses nothing.
    std::unique_ptr<Game> game = NewGame(level, seed);
    Content::BoardSimulation& sim = *game->sim;
    GameBoard& board = *sim.board;
    // Separate from the world's own random numbers, so choosing touches does not disturb the
    // game's draws. That is what lets a replay leave the chooser unused and still get the same
    // game.
    std::mt19937_64 chooser(seed * 0x9E3779B97F4A7C15ull + 7);
    // Plain remainder instead of a standard distribution, whose results may differ between
    // libraries. An n of zero or less gives 0 and avoids dividing by zero.
    const auto pick = [&](int n) { return static_cast<int>(chooser() % static_cast<std::uint64_t>(std::max(n, 1))); };
    const int width = board.level.width;
    const int height = board.level.height;
    std::size_t next = 0;
    while (true) {
        if (!sim.RunUntilSettled(kSettleSeconds)) {
            game->failed = true;
            Fail(*game, "the board did not settle within " + std::to_string(static_cast<int>(kSettleSeconds)) +
                            " s (input locked " + std::to_string(board.inputLocked) + ", busy " +
                            std::to_string(board.isBlock) + ", swapping " + std::to_string(board.currentlySwapping) +
                            ", awarding " + std::to_string(board.CurrentlyAwarding()) + ", booster mode " +
                            std::to_string(sim.scene.boosterMode) + ", waits to reshuffle " +
                            std::to_string(board.WaitsToReshuffle()) + ", falls " + std::to_string(board.fallsPending) +
                            ", passes " + std::to_string(board.passesPending) + ")");
            break;
        }
        // Comes before the check, so the board of a finished game is not held to the rules for a
        // settled one.
        if (sim.scene.gameFinished) break;
        // A replay repeats boards that were already checked the first time; only its final hash
        // matters.
        if (!replaying) Check(*game, game->actions == 0 ? "the start" : "a move");
        if (game->failed) break;
        if (replaying ? next >= script.size() : game->actions >= kMaxActionsPerGame) break;
        // The limit is for the whole run, so the last game may stop partway.
        if (!replaying && totals.moves >= options.moves) break;

        Action action;
        if (replaying) {
            action = script[next++];
        } else {
            // Rolls 0 to 11 arm a booster, 12 to 29 swap a special candy, 30 to 35 try any
            // neighbours and the rest make a legal swap. With no special candy on the board, 12 to
            // 29 fall through to any neighbours too, as does every later roll when no legal swap
            // is known.
            const int roll = pick(100);
            std::vector<std::pair<int, int>> specials;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (IsSpecial(board.GetTile(x, y))) specials.push_back({x, y});
            if (roll < 12) {
                action.kind = Action::Kind::Booster;
                action.booster = static_cast<BoosterType>(pick(4));
                action.x1 = pick(width);
                action.y1 = pick(height);
                const bool across = pick(2) == 0;
                // The second cell matters only to Switch. At the right or bottom edge it is
                // clamped back onto the first: on a board 9 wide, x 8 stays 8.
                action.x2 = std::clamp(action.x1 + (across ? 1 : 0), 0, width - 1);
                action.y2 = std::clamp(action.y1 + (across ? 0 : 1), 0, height - 1);
            } else if (roll < 30 && !specials.empty()) {
                // A special candy swapped with a neighbour: a combo when the neighbour is special too.
                const auto [x, y] = specials[static_cast<std::size_t>(pick(static_cast<int>(specials.size())))];
                const int dir = pick(4);
                action.x1 = x;
                action.y1 = y;
                // The comparisons count as 0 or 1: direction 0 adds one to x, 1 takes one away, 2
                // and 3 do the same for y.
                action.x2 = std::clamp(x + (dir == 0) - (dir == 1), 0, width - 1);
                action.y2 = std::clamp(y + (dir == 2) - (dir == 3), 0, height - 1);
            } else if (roll < 36 || board.possibleSwaps.empty()) {
                // Any two neighbours, legal or not.
                action.x1 = pick(width);
                action.y1 = pick(height);
                const bool across = pick(2) == 0;
                action.x2 = std::clamp(action.x1 + (across ? 1 : -1) * (pick(2) ? 1 : 1), 0, width - 1);
                action.y2 = action.y1;
                if (!across) {
                    action.x2 = action.x1;
                    action.y2 = std::clamp(action.y1 + 1, 0, height - 1);
                }
            } else {
                // The swap names objects, which exist only in this world, so it is turned into
                // their cells before it is recorded.
                const auto& swap = board.possibleSwaps[static_cast<std::size_t>(pick(static_cast<int>(board.possibleSwaps.size())))];
                const auto* a = swap.tileA ? swap.tileA->GetComponent<Tavrel::Game::Common::Tile>() : nullptr;
                const auto* b = swap.tileB ? swap.tileB->GetComponent<Tavrel::Game::Common::Tile>() : nullptr;
                // Nothing is recorded or counted for a swap whose pieces are gone; the next round
                // draws again.
                if (!a || !b) continue;
                action.x1 = a->x;
                action.y1 = a->y;
                action.x2 = b->x;
                action.y2 = b->y;
                ++totals.legalSwaps;
            }
            if (action.kind == Action::Kind::Drag && IsSpecial(board.GetTile(action.x1, action.y1)) &&
                IsSpecial(board.GetTile(action.x2, action.y2)))
                ++totals.combos;
            script.push_back(action);
        }
        // Counted in replays as well, so action numbers in the output match between both playings;
        // the run's totals are left alone.
        ++game->actions;
        if (!replaying) ++totals.moves;
        if (options.verbose) {
            static const char* const kKinds[] = {"drag", "booster", "tap beside"};
            std::cout << "action " << game->actions << ": " << kKinds[static_cast<int>(action.kind)];
            if (action.kind == Action::Kind::Booster) std::cout << " " << Core::EnumName(action.booster);
            std::cout << " " << action.x1 << "," << action.y1 << " > " << action.x2 << "," << action.y2 << "\n"
                      << Tavrel::Game::Common::BoardPicture(board) << "\n";
        }
        if (action.kind == Action::Kind::Booster) {
            if (!replaying) ++totals.boosters;
            // Always one to hand: the soak is about what the boosters do, not the shop.
            Tavrel::Game::Common::PlayerProfile(*game->world).SetBoosterStock(action.booster, 3);
            sim.PressBoosterButton(action.booster);
            // If the press did not arm the booster there is nothing to aim, and the next round
            // settles whatever the press did.
            if (!sim.scene.boosterMode) continue;
            if (action.booster == BoosterType::Switch) {
                sim.Drag(action.x1, action.y1, action.x2, action.y2);
            } else {
                sim.Tap(action.x1, action.y1);
            }
            if (!sim.RunUntilSettled(kSettleSeconds)) continue;  // reported at the top
            // Booster mode still on means the touch did not use the booster up. It is left here so
            // that the next action starts from normal play.
            if (sim.scene.boosterMode) sim.TapBesideBoard();
        } else if (action.x1 != action.x2 || action.y1 != action.y2) {
            // A drag clamped onto its own cell is not sent, yet it still counts as an action and
            // stays in the script, so a replay keeps step.
            sim.Drag(action.x1, action.y1, action.x2, action.y2);
        }
    }
    if (sim.scene.won) ++totals.wins;
    // Both playings leave the loop only after settling, so a first run cut short by the move limit
    // and its replay are hashed at the same point.
    const std::uint64_t hash = Hash(board);
    return hash;
}

int Soak::Run() {
    // The process number keeps soaks running side by side out of each other's profiles.
    profileDir = fs::temp_directory_path() / ("m3-soak-" + std::to_string(::getpid()));
    std::vector<int> levels;
    std::error_code ec;
    // The error code versions do not throw: a missing or unreadable folder ends the loop and is
    // reported as having no levels.
    for (fs::directory_iterator it(options.levels, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string stem = it->path().stem().string();
        int n = 0;
        // The whole name must be a positive number: 12.json is taken, 12b.json and 0.json are not.
        const auto [p, e] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
        if (e == std::errc() && p == stem.data() + stem.size() && it->path().extension() == ".json" && n > 0)
            levels.push_back(n);
    }
    // Folder order is not fixed, and seeds are handed out by position, so without sorting the same
    // --seed could pair levels and seeds differently.
    std::sort(levels.begin(), levels.end());
    if (levels.empty()) {
        std::cerr << "m3_soak: no levels in " << options.levels << "\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    // Plays a single game without a replay. It still stops at the action limit for one game or at
    // --moves, whichever comes first.
    if (options.onlyLevel > 0) {
        std::vector<Action> script;
        Play(options.onlyLevel, options.onlySeed, script, false);
        std::cout << "soak: one game, " << script.size() << " actions, " << totals.failures << " broken rules\n";
        return totals.failures == 0 ? 0 : 1;
    }
    std::uint64_t gameSeed = options.seed;
    // Goes round the levels again and again until enough moves are made; the inner test stops
    // partway through a round.
    while (totals.moves < options.moves) {
        for (int level : levels) {
            if (totals.moves >= options.moves) break;
            std::vector<Action> script;
            // Each game takes the next number: with --seed 1 and three levels, level 2 gets seed
            // 2, and level 1 gets seed 4 in the second round. The seed moves on even when a game
            // throws.
            const std::uint64_t seed = gameSeed++;
            // Lets the replay be skipped for a game that broke a rule itself.
            const long long before = totals.failures;
            std::uint64_t hash = 0;
            // An exception costs only this game: it counts as a failure and the soak goes on with
            // the next level.
            try {
                hash = Play(level, seed, script, false);
            } catch (const std::exception& e) {
                ++totals.failures;
                std::cout << "BROKEN level " << level << " seed " << seed << ": " << e.what() << "\n";
                continue;
            }
            ++totals.games;
            // The same seed and the same touches give the same game.
            if (options.replayEvery > 0 && totals.games % options.replayEvery == 1 && totals.failures == before) {
                ++totals.replays;
                // The replay gets a fresh world from the same seed, so a different hash means that
                // something besides the seed and the touches influenced the game.
                if (Play(level, seed, script, true) != hash) {
                    ++totals.failures;
                    std::cout << "BROKEN level " << level << " seed " << seed << ": replaying the same "
                              << script.size() << " touches gave another game\n";
                }
            }
            if (!options.quiet && totals.games % 50 == 0) {
                const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                // The lower bound on the seconds keeps the rate from dividing by zero.
                std::cout << "... " << totals.moves << " moves in " << totals.games << " games, " << totals.failures
                          << " broken, " << static_cast<long long>(totals.moves / std::max(s, 1e-9)) << " moves/s"
                          << std::endl;
            }
        }
    }
    // With the error code, a folder that cannot be removed neither throws nor changes the result.
    fs::remove_all(profileDir, ec);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "soak: " << totals.moves << " moves (" << totals.legalSwaps << " legal swaps, " << totals.combos
              << " special swaps, " << totals.boosters << " boosters) in " << totals.games << " games on "
              << levels.size() << " levels, " << totals.wins << " won, " << totals.replays << " replayed; "
              << totals.failures << " broken rules; " << static_cast<long long>(seconds) << " s" << std::endl;
    return totals.failures == 0 ? 0 : 1;
}

// False means an unknown flag, a missing value or a malformed number, and makes main print the
// usage. When a flag is repeated, the last one holds.
bool ParseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i past the value it reads. The type of the target decides what is accepted: the
        // unsigned seed refuses "-1". Text after the digits, as in "10x", is refused as well.
        const auto number = [&](auto& out) {
            if (i + 1 >= argc) return false;
            const std::string v = argv[++i];
            const auto [p, e] = std::from_chars(v.data(), v.data() + v.size(), out);
            return e == std::errc() && p == v.data() + v.size();
        };
        if (arg == "--moves") {
            // Zero is accepted and plays no game in a normal run.
            if (!number(options.moves) || options.moves < 0) return false;
        } else if (arg == "--seed") {
            if (!number(options.seed)) return false;
        } else if (arg == "--replay-every") {
            if (!number(options.replayEvery)) return false;
        } else if (arg == "--levels") {
            if (i + 1 >= argc) return false;
            options.levels = argv[++i];
        } else if (arg == "--game") {
            if (i + 1 >= argc) return false;
            const std::string v = argv[++i];
            // Splits at the first colon, so "3:17" is level 3 with seed 17, the two numbers a
            // BROKEN line prints.
            const auto colon = v.find(':');
            if (colon == std::string::npos) return false;
            options.onlyLevel = std::stoi(v.substr(0, colon));
            options.onlySeed = std::stoull(v.substr(colon + 1));
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        std::cerr << "usage: m3_soak [--moves N] [--seed S] [--levels DIR] [--replay-every K] [--quiet]\n"
                     "       m3_soak --game LEVEL:SEED [--verbose]\n";
        return 2;
    }
    // Has to happen before anything is written to stdout. Sent to a pipe or a file, output would
    // otherwise wait in a full buffer, and a crash would lose the last lines.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return Soak(options).Run();
}
