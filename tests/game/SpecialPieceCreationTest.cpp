/*
 * Checks which special pieces a match pass creates and in which cells. Boards are drawn as text,
 * then run to the end of their first pass and compared with a second drawing or with the pass
 * report. In a player's pass the piece appears where a swapped candy landed; in a cascade the cell
 * is random, so the tests check that it belongs to the right match. Each table case builds its own
 * fixture, and only the last test works on the shared one, calling the board's creation method
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/common/GameBoard.h"
#include "game/common/Tile.h"
#include "game/common/TilePool.h"
#include "game/common/IBoardEvents.h"
#include "game/support/MoveCycleFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
using Engine::GameObject;

// What the player's first pass leaves, before anything falls.
struct PlayerCase {
    const char* name;
    // Cells are parted by spaces. A letter alone is a plain candy of that colour; a following - or
    // | marks horizontal or vertical stripes and @ a wrapped candy. ** is a colour bomb and .. an
    // empty cell.
    const char* before;
    // Columns count from the left and rows from the top, both from 0. In the first case 1, 2, 0, 2
    // drags the red in column 1 of row 2 onto the green to its left, which completes four reds in
    // column 0.
    int x1, y1, x2, y2;
    const char* after;
};

class SpecialPieceCreationTest : public ::testing::Test {
protected:
    MoveCycleFixture f;
};

TEST_F(SpecialPieceCreationTest, APlayerPassMakesItsPiecesWhereTheSwappedCandiesCameToRest) {
    // In the striped cases the stripes run the way the candy was swapped. In the last case the red
    // moves from (3, 2) to (2, 2) and completes the T, while the green it replaces lands on (3, 2)
    // and completes column 3, so one swap leaves two pieces side by side.
    const PlayerCase cases[] = {
        {"a horizontal swap into a column of four makes a horizontal striped candy",
         R"(R G B Y
            R Y O P
            G R P B
            R O Y G)",
         1, 2, 0, 2,
         R"(.. G B Y
            .. Y O P
            R- G P B
            .. O Y G)"},
        {"a vertical swap into a row of four makes a vertical striped candy",
         R"(R R G R
            G B R Y
            O Y P B)",
         2, 1, 2, 0,
         R"(.. .. R| ..
            G  B  G  Y
            O  Y  P  B)"},
        {"both swapped candies in rows of four make one striped candy each",
         R"(R R G R
            G G R G
            O Y P B)",
         2, 1, 2, 0,
         R"(.. .. R| ..
            .. .. G| ..
            O  Y  P  B)"},
        {"five in a row makes a colour bomb",
         R"(R R G R R
            G B R Y O)",
         2, 1, 2, 0,
         R"(.. .. ** .. ..
            G  B  G  Y  O)"},
        {"six in a row makes one colour bomb",
         R"(R R G R R R
            G B R Y O P)",
         2, 1, 2, 0,
         R"(.. .. ** .. .. ..
            G  B  G  Y  O  P)"},
        {"a T of five makes a wrapped candy",
         R"(Y R B G
            R G R B
            P R O Y
            O R P G)",
         1, 0, 1, 1,
         R"(Y  G  B  G
            .. R@ .. B
            P  .. O  Y
            O  .. P  G)"},
        {"a T and a separate five each make their piece where their swapped candy landed",
         R"(P Y O G B
            B O R G Y
            R R G R P
            Y P R G O
            O B Y G B)",
         3, 2, 2, 2,
         R"(P  Y  O  .. B
            B  O  .. .. Y
            .. .. R@ ** P
            Y  P  .. .. O
            O  B  Y  .. B)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoveCycleFixture g;
        g.Load(c.before);
        g.Drag(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(g.moves.swaps, std::vector<SwapResult>{SwapResult::Match});
        // Stops after one pass, while the cleared cells are still empty; later steps would fill
        // the .. cells of the expected drawing.
        ASSERT_TRUE(g.RunUntilPasses(1));
        EXPECT_TRUE(g.moves.passes[0].player);
        // The drawings are indented and spaced freely, so they are normalized before the
        // comparison.
        EXPECT_EQ(g.Picture(), BoardFixture::Normalize(c.after));
    }
}

// Cascade passes: the board already holds the lines, as a fall would leave them.
struct CascadeCase {
    const char* name;
    const char* board;
    SwapDirection swapDirection;
    // The expected kinds in order. When this is empty, the colour, row, column and match index
    // below are not looked at.
    std::vector<SpecialPieceKind> created;
    // Not compared for a colour bomb, which must report no colour at all.
    CandyColor color;
    // The cells the random choice may pick from (one row or column of the board).
    int row;     // -1: any
    int column;  // -1: any
    // Which match of the pass the piece comes from.
    std::size_t matchIndex;
};

TEST_F(SpecialPieceCreationTest, ACascadePassMakesAtMostOnePieceInARandomCellOfItsFirstLargeMatch) {
    using K = SpecialPieceKind;
    // The board with the T is the one the last player case has after its swap. There both matches
    // make a piece; here only the first does. In the case before it, the three reds are match 0
    // and make nothing, so the piece comes from the four greens, match 1 in row 2.
    const CascadeCase cases[] = {
        {"a row of four makes a vertical striped candy",
         R"(G R R R R
            B Y G O P)",
         SwapDirection::None, {K::VerticalStriped}, CandyColor::Red, 0, -1, 0},
        {"a column of four alone makes a horizontal striped candy",
         R"(G R B
            B R Y
            O R G
            Y R B)",
         SwapDirection::None, {K::HorizontalStriped}, CandyColor::Red, -1, 1, 0},
        {"a row of three first does not use up the pass's piece",
         R"(R R R B
            B Y O P
            G G G G)",
         SwapDirection::None, {K::VerticalStriped}, CandyColor::Green, 2, -1, 1},
        {"a T first takes the piece and a five after it makes nothing",
         R"(P Y O G B
            B O R G Y
            R R R G P
            Y P R G O
            O B Y G B)",
         SwapDirection::None, {K::Wrapped}, CandyColor::Red, -1, -1, 0},
        {"a swap direction still set from the start makes no striped candy",
         R"(G R R R R
            B Y G O P)",
         SwapDirection::Horizontal, {}, CandyColor::Red, -1, -1, 0},
        {"five in a column makes a colour bomb",
         R"(R G
            R B
            R Y
            R O
            R P)",
         SwapDirection::None, {K::ColorBomb}, CandyColor::Red, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoveCycleFixture g;
        g.Load(c.board);
        // Set after loading and before the matches are handled, because the pass reads it when it
        // decides on stripes.
        g.board->swapDirection = c.swapDirection;
        EXPECT_TRUE(g.board->HandleMatches(false));
        ASSERT_TRUE(g.RunUntilPasses(1));
        const PassReport& pass = g.moves.passes[0];
        EXPECT_FALSE(pass.player);
        // Stops here on a different count, since the loop indexes both lists together.
        ASSERT_EQ(pass.created.size(), c.created.size());
        for (std::size_t i = 0; i < c.created.size(); ++i) {
            const auto& made = pass.created[i];
            EXPECT_EQ(made.kind, c.created[i]);
            if (made.kind == K::ColorBomb) {
                EXPECT_FALSE(made.color.has_value());
            } else {
                // An empty optional never equals a colour, so a piece reported without one fails
                // too.
                EXPECT_EQ(made.color, c.color);
            }
            if (c.row >= 0) {
                EXPECT_EQ(made.y, c.row);
            }
            if (c.column >= 0) {
                EXPECT_EQ(made.x, c.column);
            }
            // The piece stands in a cell of the first large match and on the board.
            const auto& cells = pass.matches.at(c.matchIndex).cells;
            // The row check alone is too weak: in the first case (0, 0) is in row 0 but holds the
            // green beside the match.
            EXPECT_NE(std::find(cells.begin(), cells.end(), BoardCell{made.x, made.y}), cells.end());
            EXPECT_NE(g.At(made.x, made.y), nullptr);
        }
        // Every pass with matches leaves no swap direction behind.
        EXPECT_EQ(g.board->swapDirection, SwapDirection::None);
    }
}

TEST_F(SpecialPieceCreationTest, ASecondSpecialPieceInOneCellSendsTheFirstBackToItsPool) {
    // Overlapping matches of one player pass through the same swapped candy each make their
    // piece in its cell; only the last stays, and nothing is left on screen off the board.
    f.Load(R"(
        G Y B
        B O R
    )");
    GameObject* first = f.board->CreateWrappedTile(1, 0, CandyColor::Red);
    GameObject* second = f.board->CreateWrappedTile(1, 0, CandyColor::Red);
    ASSERT_NE(first, nullptr);
    // Two different objects show that the second is not the first one handed out again, so the
    // checks below can tell old from new.
    EXPECT_NE(first, second);
    EXPECT_EQ(f.At(1, 0), second);
    EXPECT_FALSE(first->ActiveSelf());
    // The one active copy is the second piece; the replaced one no longer counts.
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->redWrappedCandyPool), 1);
    EXPECT_EQ(f.Picture(), BoardFixture::Normalize("G R@ B\nB O R"));
    // The new piece belongs to the board and stands on its cell.
    const auto* piece = second->GetComponent<Tile>();
    EXPECT_EQ(piece->board.Get(), f.board);
    EXPECT_EQ(piece->x, 1);
    EXPECT_EQ(piece->y, 0);
    // Positions are stored row by row, so on this board of width 3 the cell (1, 0) has index 0 * 3
    // + 1 = 1.
    EXPECT_EQ(second->transform.Position(), f.board->tilePositions[1]);
}

} // namespace
} // namespace Tavrel::Tests
