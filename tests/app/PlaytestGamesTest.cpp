#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/World.h"

#include "app/Playtest.h"
#include "app/SceneRun.h"
#include "game/common/BoardNotation.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelPicture.h"
#include "game/common/MatchDetector.h"
#include "tests/support/LevelFiles.h"

namespace Tavrel::Tests {
namespace {

using Game::Common::CandyGrid;
using Game::Common::GameBoard;
using Game::Common::Match;

// Lines of three, fours and fives, T and L corners, stripes, wraps, a bomb, blocks, fruit and
// a hole: something for every detector, and a few swaps that make two matches at once. Then
// swaps that make T and L shapes, by the edges too, on a board with no line yet, and on the
// same board with a line of three across, then down, then an L, standing already: the
// look-ahead may not look only around the two cells there.
constexpr const char* kBoards[] = {
    R"(
    G  B  Y  G  B  Y  R
    B  Y  G  B  Y  G  R
    R  R  G  R  R  B  G
    Y  G  R  B  Y  G  Y
    G  Y  B  G  B  Y  Y
    B  G  Y  Y  G  Y  B
    R  G  G  B  Y  R  G
)",
    R"(
    Y- B  Y  G@ B  ## R
    B  Y  G  B  Y| G  R
    R@ R  G  R  R  B  MM
    Y  G  R  B  Y  G  Y
    G  ** B  G  B  Y  Y
    B  G  Y  Y  CH Y  ch
    R  G  G  B  Y  R  G
)",
    R"(
    R  Y  R  G  G  R  Y
    B  Y  R  G  Y  G  R
    R  R  G  R  B  R  R
    G  Y  R  B  G  Y  B
    B  B  G  Y  Y  B  Y
    B  R  B  B  G  Y  B
    R  B  B  R  R  Y  B
)",
    R"(
    R  Y  R  G  G  G  G
    B  Y  R  G  Y  G  R
    R  R  G  R  B  R  R
    G  Y  R  B  G  Y  B
    B  B  G  Y  Y  B  Y
    B  R  B  B  G  Y  B
    R  B  B  R  R  Y  B
)",
    R"(
    R  Y  R  G  G  R  R
    B  Y  R  G  Y  G  R
    R  R  G  R  B  R  R
    G  Y  R  B  G  Y  B
    B  B  G  Y  Y  B  Y
    B  R  B  B  G  Y  B
    R  B  B  R  R  Y  B
)",
    R"(
    R  Y  R  G  G  R  Y
    B  Y  R  G  Y  G  R
    R  R  R  R  B  R  R
    G  Y  R  B  G  Y  B
    B  B  G  Y  Y  B  Y
    B  R  B  B  G  Y  B
    R  B  B  R  R  Y  B
)",
};

std::vector<std::string> Describe(const std::vector<Match>& matches) {
    std::vector<std::string> out;
    for (const Match& m : matches) {
        std::string line = std::to_string(static_cast<int>(m.type)) + ":";
        for (const auto& tile : m.tiles) line += " " + std::to_string(reinterpret_cast<std::uintptr_t>(tile.Get()));
        out.push_back(line);
    }
    return out;
}

// The look-ahead reads the colours once and exchanges two cells of them; the board exchanging
// the two pieces and reading every cell again finds the same matches, piece for piece.
TEST(PlaytestLookAhead, ASwapReadFromTheGridFindsWhatTheBoardFindsAfterIt) {
    int shapes = 0;
    int withALine = 0;
    for (const char* picture : kBoards) {
        SCOPED_TRACE(picture);
        Game::Common::LevelPictureOptions level;
        level.limit = 20;
        level.colors = {"Blue", "Green", "Red", "Yellow"};
        level.goalsJson = ScoreGoalJson(100000);
        App::SceneRunOptions options;
        options.levelText = Game::Common::LevelJsonFromPicture(picture, {}, level);
        App::SceneRun run(options);
        GameBoard& board = run.Board();
        const std::string before = Game::Common::BoardPicture(board);
        CandyGrid grid(board);
        const std::vector<signed char> colors = grid.colors;
        if (grid.runAcross || grid.runDown) ++withALine;
        int swapsWithMatches = 0;
        for (int y = 0; y < board.level.height; ++y) {
            for (int x = 0; x < board.level.width; ++x) {
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    if (x + dx >= board.level.width || y + dy >= board.level.height) continue;
                    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y) + " > " + std::to_string(x + dx) + "," +
                                 std::to_string(y + dy));
                    const auto read = App::MatchesAfterSwap(board, grid, x, y, x + dx, y + dy);
                    EXPECT_EQ(grid.colors, colors);
                    auto* a = board.GetTile(x, y);
                    auto* b = board.GetTile(x + dx, y + dy);
                    board.SetTile(b, x, y);
                    board.SetTile(a, x + dx, y + dy);
                    const auto found = board.DetectAndCombineMatches();
                    board.SetTile(a, x, y);
                    board.SetTile(b, x + dx, y + dy);
                    EXPECT_EQ(Describe(read), Describe(found));
                    if (!found.empty()) ++swapsWithMatches;
                    for (const Match& m : found) {
                        if (m.type == Game::Common::MatchType::TShaped || m.type == Game::Common::MatchType::LShaped) ++shapes;
                    }
                }
            }
        }
        EXPECT_GT(swapsWithMatches, 5);
        EXPECT_EQ(Game::Common::BoardPicture(board), before);
    }
    EXPECT_GT(shapes, 3);
    EXPECT_EQ(withALine, 3);
}

// A game copies the resources its level's check left (the level's text, the level list and
// the sounds as listed, the end popups' art): it plays as a game in a world made afresh.
TEST(PlaytestSharedSetUp, AGameOnTheCheckedResourcesPlaysAsAGameInAFreshWorld) {
    const std::filesystem::path levels = std::filesystem::path(M3_SOURCE_ASSETS) / "Levels";
    const auto read = [](const std::filesystem::path& path) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    };
    const std::string first = read(levels / "3.json");
    const std::string second = read(levels / "50.json");
    // As the playtest does: the first check's resources with the end popups opened, then the
    // second level's check on a copy of them.
    App::SceneRunOptions check;
    check.levelText = first;
    App::SceneRun firstCheck(check);
    const Engine::Resources shared = firstCheck.ResourcesForSharing();
    check.levelText = second;
    check.sharedResources = &shared;
    App::SceneRun secondCheck(check);
    const Engine::Resources checked = secondCheck.World().resources;
    for (const auto strategy : {App::PlayStrategy::Goals, App::PlayStrategy::Random}) {
        for (std::uint64_t seed : {1u, 7u}) {
            SCOPED_TRACE(std::to_string(seed));
            App::PlaytestOptions options;
            options.strategy = strategy;
            const App::PlayResult fresh = App::PlayOneGame(second, "50.json", seed, options, "");
            const App::PlayResult reused = App::PlayOneGame(second, "50.json", seed, options, "", &checked, 50);
            EXPECT_TRUE(fresh.finished);
            EXPECT_EQ(reused.finished, fresh.finished);
            EXPECT_EQ(reused.won, fresh.won);
            EXPECT_EQ(reused.stars, fresh.stars);
            EXPECT_EQ(reused.score, fresh.score);
            EXPECT_EQ(reused.moves, fresh.moves);
            EXPECT_EQ(reused.leftAtWin, fresh.leftAtWin);
            EXPECT_EQ(reused.reshuffles, fresh.reshuffles);
        }
    }
}

} // namespace
} // namespace Tavrel::Tests
