#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/BoardFixture.h"

namespace Tavrel::Tests {
namespace {

using Game::Common::GameBoard;
using Game::Common::Match;
using Game::Common::MatchType;

// "T(0,2)(1,2)..." per match, in list order, one per line.
std::string Describe(const GameBoard& board, const std::vector<Match>& matches) {
    std::string out;
    for (const Match& match : matches) {
        if (!out.empty()) out += '\n';
        const char* names[] = {"H", "V", "T", "L"};
        out += names[static_cast<int>(match.type)];
        for (const auto& tile : match.tiles) {
            const int index = board.IndexOfTile(tile.Get());
            out += "(" + std::to_string(index % board.level.width) + "," + std::to_string(index / board.level.width) + ")";
        }
    }
    return out;
}

class MatchDetectionTest : public ::testing::Test {
protected:
    BoardFixture f;

    std::string Detect(const Game::Common::MatchDetector& detector) {
        return Describe(*f.board, detector.DetectMatches(*f.board));
    }
    std::string Combined() { return Describe(*f.board, f.board->DetectAndCombineMatches()); }
};

TEST_F(MatchDetectionTest, StraightRunsAreReportedOnceWithAllTheirCells) {
    struct Case {
        const char* name;
        const char* cells;
        const char* horizontal;
        const char* vertical;
    } cases[] = {
        {"a row of five is one match", "R R R R R", "H(0,0)(1,0)(2,0)(3,0)(4,0)", ""},
        {"two runs in a row share no cell", "R R R B B B", "H(0,0)(1,0)(2,0)\nH(3,0)(4,0)(5,0)", ""},
        {"a run of two is nothing", "R R B R R", "", ""},
        {"a column of four", "G\nR\nR\nR\nR", "", "V(0,1)(0,2)(0,3)(0,4)"},
        {"striped and wrapped candies match like plain ones", "B R- R@ R| B", "H(1,0)(2,0)(3,0)", ""},
        {"a colour bomb breaks the row", "R R ** R R", "", ""},
        {"a block breaks the row", "R R CH R R", "", ""},
        {"an empty cell breaks the row", "R R .. R R", "", ""},
        {"a hole breaks the column", "R\nR\n##\nR\nR", "", ""},
        {"fruit never matches", "ch ch ch", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.Load(c.cells);
        EXPECT_EQ(Detect(*f.board->horizontalMatchDetector), c.horizontal);
        EXPECT_EQ(Detect(*f.board->verticalMatchDetector), c.vertical);
    }
}

TEST_F(MatchDetectionTest, RunsThatCrossNothingAllEnterTheCombinedList) {
    f.Load(R"(
        R  R  R  .. Y
        .. .. .. .. Y
        B  B  B  .. Y
    )");
    EXPECT_EQ(Combined(), "H(0,0)(1,0)(2,0)\nH(0,2)(1,2)(2,2)\nV(4,0)(4,1)(4,2)");
}

TEST_F(MatchDetectionTest, AnLWithItsCornerInTheLastColumnIsOnlyItsHorizontalArm) {
    f.Load(R"(
        R  R  R
        .. .. R
        .. .. R
    )");
    EXPECT_EQ(Detect(*f.board->lShapedMatchDetector), "");
    EXPECT_EQ(Combined(), "H(0,0)(1,0)(2,0)");
}

TEST_F(MatchDetectionTest, AnLElsewhereIsOneShapedMatchAndSwallowsItsArms) {
    f.Load(R"(
        R  R  R  ..
        .. .. R  ..
        .. .. R  ..
    )");
    EXPECT_EQ(Combined(), "L(2,0)(1,0)(0,0)(2,1)(2,2)");

    f.Load(R"(
        R  .. .. ..
        R  .. .. ..
        R  R  R  R
    )");
    EXPECT_EQ(Combined(), "L(0,2)(1,2)(2,2)(0,1)(0,0)(3,2)");
}

TEST_F(MatchDetectionTest, APlusIsFourOverlappingTMatchesThatAllStay) {
    f.Load(R"(
        .. .. R  .. ..
        .. .. R  .. ..
        R  R  R  R  R
        .. .. R  .. ..
        .. .. R  .. ..
    )");
    EXPECT_EQ(Combined(),
              "T(0,2)(1,2)(2,2)(2,1)(2,3)(2,0)(2,4)\n"  // stem left, bar in column 2
              "T(2,2)(3,2)(4,2)(2,1)(2,3)(2,0)(2,4)\n"  // stem right
              "T(2,2)(1,2)(3,2)(2,1)(2,0)(0,2)(4,2)\n"  // stem up
              "T(2,2)(1,2)(3,2)(2,3)(2,4)(0,2)(4,2)");  // stem down
}

TEST_F(MatchDetectionTest, ALongBarTIsOneMatchHoldingTheWholeBar) {
    f.Load(R"(
        R  R  R  R  R
        .. .. R  .. ..
        .. .. R  .. ..
    )");
    EXPECT_EQ(Combined(), "T(2,0)(1,0)(3,0)(2,1)(2,2)(0,0)(4,0)");
}

TEST_F(MatchDetectionTest, WithATOnTheBoardAnLElsewhereLeavesOnlyItsArms) {
    f.Load(R"(
        R  .. .. .. .. .. ..
        R  R  R  .. .. .. ..
        R  .. .. .. B  B  B
        .. .. .. .. B  .. ..
        .. .. .. .. B  .. ..
    )");
    EXPECT_EQ(Detect(*f.board->lShapedMatchDetector), "L(4,2)(5,2)(6,2)(4,3)(4,4)");
    EXPECT_EQ(Combined(), "T(0,1)(1,1)(2,1)(0,0)(0,2)\nH(4,2)(5,2)(6,2)\nV(4,2)(4,3)(4,4)");
}

TEST_F(MatchDetectionTest, StraightRunsAreTestedOnlyAgainstTheShapedList) {
    // The L keeps both runs of the Y corner in the last column: they share a piece, but
    // straight runs are compared with the shaped list only, never with each other.
    f.Load(R"(
        G  G  G  .. ..
        G  .. .. .. ..
        G  .. Y  Y  Y
        .. .. .. .. Y
        .. .. .. .. Y
    )");
    EXPECT_EQ(Combined(), "L(0,0)(1,0)(2,0)(0,1)(0,2)\nH(2,2)(3,2)(4,2)\nV(4,2)(4,3)(4,4)");
}

TEST_F(MatchDetectionTest, PointTestsLookBothWaysAlongOneLine) {
    f.Load(R"(
        G  G  G  .. ** CH ##
        R  B  Y  G  B  B  B
        R  O  P  G  O  P  Y
        R  B  Y  G  B  O  P
    )");
    struct Case {
        int x, y;
        bool horizontal, vertical;
    } cases[] = {
        {2, 0, true, false},   // two equal on the left, nothing on the right
        {0, 0, true, false},   // two equal on the right
        {0, 2, false, true},   // the middle of a column
        {3, 1, false, true},   // the top of a column of three
        {4, 1, true, false},
        {3, 0, false, false},  // empty cell
        {4, 0, false, false},  // colour bomb
        {5, 0, false, false},  // block
        {6, 0, false, false},  // hole
        {1, 2, false, false},
        {-1, 0, false, false}, // outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(f.board->HasHorizontalMatch(c.x, c.y), c.horizontal);
        EXPECT_EQ(f.board->HasVerticalMatch(c.x, c.y), c.vertical);
        EXPECT_EQ(f.board->HasMatch(c.x, c.y), c.horizontal || c.vertical);
    }
}

TEST_F(MatchDetectionTest, PossibleSwapsAreTheExchangesThatMakeALine) {
    f.Load(R"(
        R  R  B  R
        G  B  G  Y
    )");
    const auto swaps = f.board->DetectPossibleSwaps();
    std::vector<std::string> found;
    for (const auto& swap : swaps) {
        const int a = f.board->IndexOfTile(swap.tileA.Get());
        const int b = f.board->IndexOfTile(swap.tileB.Get());
        found.push_back(std::to_string(a) + "-" + std::to_string(b));
    }
    // B(2,0) with R(3,0) makes R R R; and the grid is left as it was.
    EXPECT_EQ(found, std::vector<std::string>{"2-3"});
    EXPECT_EQ(f.Picture(), BoardFixture::Normalize("R R B R\nG B G Y"));
}

// A 9 x 9 board without a line anywhere, with three oranges from (x, y) across or down.
std::string BoardWithLine(int x, int y, bool across) {
    const char* colours[] = {"R", "B", "G", "Y"};
    std::string cells;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const int along = across ? column - x : row - y;
            const bool inLine = (across ? row == y : column == x) && along >= 0 && along < 3;
            cells += inLine ? "O" : colours[(column + 2 * row) % 4];
            cells += column < 8 ? " " : "\n";
        }
    }
    return cells;
}

TEST_F(MatchDetectionTest, TheBoardSeesALineOfThreeWhereverItStands) {
    // Across rows the colours climb by one, down columns by two: no three alike in a line.
    // The line is then tried at every place, the rows' ends and the last rows included.
    f.Load(BoardWithLine(-9, -9, true));
    EXPECT_FALSE(f.board->Grid().runAcross);
    EXPECT_FALSE(f.board->Grid().runDown);
    EXPECT_EQ(Combined(), "");
    for (const bool across : {true, false}) {
        for (int y = 0; y < (across ? 9 : 7); ++y) {
            for (int x = 0; x < (across ? 7 : 9); ++x) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y) + (across ? " across" : " down"));
                f.Load(BoardWithLine(x, y, across));
                const auto& grid = f.board->Grid();
                EXPECT_EQ(grid.runAcross, across);
                EXPECT_EQ(grid.runDown, !across);
                EXPECT_FALSE(Combined().empty());
            }
        }
    }
}

TEST_F(MatchDetectionTest, TheBoardsGridFollowsEveryChangeOfItsCells) {
    f.Load(R"(
        R  R  B  R
        G  B  G  Y
    )");
    const auto color = [&](int x, int y) { return static_cast<int>(f.board->Grid().colors[static_cast<std::size_t>(x + y * 4)]); };
    const int red = color(0, 0);
    const int blue = color(2, 0);
    EXPECT_FALSE(f.board->Grid().runAcross);
    // Two pieces exchanged: a line, read from the grid without anything else to tell it.
    Engine::GameObject* b = f.At(2, 0);
    Engine::GameObject* r = f.At(3, 0);
    f.board->SetTile(r, 2, 0);
    f.board->SetTile(b, 3, 0);
    EXPECT_TRUE(f.board->Grid().runAcross);
    EXPECT_EQ(color(3, 0), blue);
    // A piece gone from the world leaves its cell empty in the grid.
    f.world.Destroy(f.At(0, 0));
    f.world.Step(0.01f);
    EXPECT_EQ(color(0, 0), -1);
    EXPECT_FALSE(f.board->Grid().present[0]);
    EXPECT_FALSE(f.board->Grid().runAcross);
    // A cell emptied on the board.
    f.board->SetTile(nullptr, 1, 1);
    EXPECT_FALSE(f.board->Grid().present[5]);
    EXPECT_EQ(color(1, 0), red);
}

} // namespace
} // namespace Tavrel::Tests
