/*
 * Plays the four boosters on small boards written as text and checks what each does to the pieces,
 * its stock and the move limit. A test loads a board, arms a booster, touches or drags cells, and
 * lets the board settle before it reads the results. The fixture records the cells and a picture
 * at the moment a booster goes off, so a test can look at the emptied cells although the board
 * refills afterwards. A use takes one from stock and disarms; a refusal leaves the booster armed
 * and unspent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/BoardNotation.h"
#include "game/common/GameBoard.h"
#include "game/common/GameState.h"
#include "game/common/Tile.h"
#include "game/ui/BuyBoosterButton.h"
#include "game/support/BoosterFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;

// Brings a picture typed with indentation and padded columns into the form in which board pictures
// are compared.
std::string Picture(const std::string& picture) { return BoardFixture::Normalize(picture); }

// A goal out of reach, so the level goes on after each booster (an empty goal list wins).
BoardLevelOptions Playing(int limit = 20) {
    BoardLevelOptions options;
    options.limit = limit;
    // Four broken cells score 240, so one booster comes nowhere near 1000000 and the checks run on
    // a level still in play.
    options.goalsJson = R"([{"$type": "Tavrel.Game.Common.ReachScoreGoal", "score": 1000000}])";
    return options;
}

// With a limit of 1, a booster that spent a move would bring currentLimit to 0, so finding 1
// afterwards shows that the move was kept.
BoardLevelOptions OneMoveLeft() { return Playing(1); }

class BoosterTest : public ::testing::Test {
protected:
    // Holds one of each booster at the start. Tests that loop over cases build their own fixture
    // for each case instead, so that spent stock and recorded uses do not carry over.
    BoosterFixture f;

    // Arms the booster, touches the cell and lets the board settle.
    void Use(BoosterType type, int x, int y) {
        f.Arm(type);
        f.Tap(x, y);
        ASSERT_TRUE(f.RunUntilSettled());
    }
    // Counts the uses as it hands out the first, so a booster that goes off twice fails even a
    // test that looks only at its cells.
    const BoosterEvents::Use& OnlyUse() const {
        EXPECT_EQ(f.boosterEvents.uses.size(), 1u);
        return f.boosterEvents.uses.front();
    }
    // Refused: still armed, nothing spent, nothing on the board changed.
    void ExpectRefused(BoosterType type, const std::string& before) {
        EXPECT_TRUE(f.boosterScene.boosterMode);
        EXPECT_EQ(f.Stock(type), 1);
        EXPECT_TRUE(f.boosterEvents.uses.empty());
        EXPECT_FALSE(f.board->isBlock);
        EXPECT_EQ(f.Picture(), before);
    }
};

TEST_F(BoosterTest, TheBombAtACornerTakesOnlyTheCellsOnTheBoardAndCostsNoMove) {
    struct Case {
        int x, y;
        std::vector<BoardCell> cells;
        // The board as the booster leaves it, recorded before anything falls; ".." is an emptied
        // cell.
        const char* after;
    };
    // The bomb takes the 3 x 3 square around the touched cell, cut off at the edges. For (0, 0)
    // the square spans columns and rows -1 to 1, of which only 0 and 1 exist, so four of nine
    // cells are left; for (4, 4) on this 5 x 5 board columns and rows 3 and 4 remain.
    const Case cases[] = {
        {0, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, R"(
            .. .. O P B
            .. .. P B G
            O  P  B G O
            P  B  G O P
            B  G  O P B)"},
        {4, 4, {{3, 3}, {4, 3}, {3, 4}, {4, 4}}, R"(
            B G O P  B
            G O P B  G
            O P B G  O
            P B G .. ..
            B G O .. ..)"},
    };
    for (const Case& c : cases) {
        BoosterFixture g;
        g.Load(kQuiet, {}, OneMoveLeft());
        g.Arm(BoosterType::Bomb);
        g.Tap(c.x, c.y);
        ASSERT_TRUE(g.RunUntilSettled());
        // Ends the test on a wrong count, because the next lines index the first use.
        ASSERT_EQ(g.boosterEvents.uses.size(), 1u);
        // Vectors compare in order, so the cells must be reported row by row from the top, left to
        // right within a row.
        EXPECT_EQ(g.boosterEvents.uses[0].cells, c.cells);
        EXPECT_EQ(g.boosterEvents.uses[0].picture, Picture(c.after));
        // Each of the four cells brings 60 points. The score is read after the refill, so this
        // holds only while the new pieces make no match that adds points.
        EXPECT_EQ(g.board->gameState.score, 4 * 60);
        EXPECT_EQ(g.Stock(BoosterType::Bomb), 0);
        EXPECT_FALSE(g.boosterScene.boosterMode);
        // The last move is still there, and the fall refilled the board.
        EXPECT_EQ(g.board->currentLimit, 1);
        EXPECT_EQ(g.Picture().find(".."), std::string::npos);
        EXPECT_EQ(g.boosterEvents.Count("ColorBomb"), 1);
    }
}

// The square around (2, 2) covers columns and rows 1 to 3. Two of its nine cells, (1, 1) and (2,
// 1), hold pieces that cannot break, which leaves the seven reported below. The second picture
// puts honey at (2, 2), ice at (1, 3) and syrup at (3, 3).
TEST_F(BoosterTest, TheBombSkipsWhatCannotBreakAndHitsTheLayersUnderItsSquare) {
    f.Load(R"(
        B G  O  P  B
        G UB ch MM G
        O P  B  G  MM
        P B  G  O  P
        B G  O  P  B
    )", R"(
        . . . . .
        . . . . .
        . . H . .
        . I . S2 .
        . . . . .
    )", Playing());
    f.Arm(BoosterType::Bomb);
    f.Tap(2, 2);
    ASSERT_TRUE(f.RunUntilSettled());
    const auto& use = OnlyUse();
    // The unbreakable block and the fruit stay; the marshmallow inside the square goes, the one
    // beside it is spared while the booster is armed.
    EXPECT_EQ(use.cells, (std::vector<BoardCell>{{3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(use.picture, Picture(R"(
        B G  O  P  B
        G UB ch .. G
        O .. .. .. MM
        P .. .. .. P
        B G  O  P  B
    )"));
    const GameState& state = f.board->gameState;
    EXPECT_EQ(state.collectedSpecialBlocks.at(SpecialBlockType::Marshmallow), 1);
    // Honey and ice go in one hit together with the candy in their cell. Syrup loses one layer a
    // hit: S2 counts as one collected Syrup2 and stays on the board as S1.
    EXPECT_EQ(state.collectedElements.at(ElementType::Honey), 1);
    EXPECT_EQ(state.collectedElements.at(ElementType::Ice), 1);
    EXPECT_EQ(state.collectedElements.at(ElementType::Syrup2), 1);
    EXPECT_EQ(f.ElementsPicture(), Picture(R"(
        . . . . .
        . . . . .
        . . . . .
        . . . S1 .
        . . . . .
    )"));
}

// The refused pieces, the unbreakable block and the fruit, are the same two kinds that the bomb
// passes over.
TEST_F(BoosterTest, TheLollipopTakesOnePieceWithItsOwnExplosionAndRefusesWhatCannotGo) {
    struct Case {
        const char* name;
        const char* cells;
        const char* elements;
        int x, y;
        const char* after;  // null: refused
    };
    const Case cases[] = {
        {"corner candy", kQuiet, "", 0, 0, R"(
            .. G O P B
            G  O P B G
            O  P B G O
            P  B G O P
            B  G O P B)"},
        {"wrapped candy", R"(
            B G O  P B
            G O P  B G
            O P B@ G O
            P B G  O P
            B G O  P B)", "", 2, 2, R"(
            B G  O  P  B
            G .. .. .. G
            O .. .. .. O
            P .. .. .. P
            B G  O  P  B)"},
        {"candy on ice", kQuiet, R"(
            . . . . .
            . I . . .
            . . . . .
            . . . . .
            . . . . .)", 1, 1, R"(
            B G  O P B
            G .. P B G
            O P  B G O
            P B  G O P
            B G  O P B)"},
        {"marshmallow", R"(
            B G  O P B
            G MM P B G
            O P  B G O
            P B  G O P
            B G  O P B)", "", 1, 1, R"(
            B G  O P B
            G .. P B G
            O P  B G O
            P B  G O P
            B G  O P B)"},
        {"unbreakable block", R"(
            B G  O P B
            G UB P B G
            O P  B G O
            P B  G O P
            B G  O P B)", "", 1, 1, nullptr},
        {"fruit", R"(
            B G ch P B
            G O P  B G
            O P B  G O
            P B G  O P
            B G O  P B)", "", 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoosterFixture g;
        g.Load(c.cells, c.elements, Playing());
        // Taken before arming, so that a refused booster can be held to leaving the board exactly
        // as it was.
        const std::string before = g.Picture();
        g.Arm(BoosterType::Lollipop);
        g.Tap(c.x, c.y);
        ASSERT_TRUE(g.RunUntilSettled());
        // A refused touch records no use, so this branch must leave the loop body before the lines
        // that read uses[0].
        if (!c.after) {
            EXPECT_TRUE(g.boosterScene.boosterMode);
            EXPECT_EQ(g.Stock(BoosterType::Lollipop), 1);
            EXPECT_TRUE(g.boosterEvents.uses.empty());
            EXPECT_EQ(g.Picture(), before);
            continue;
        }
        ASSERT_EQ(g.boosterEvents.uses.size(), 1u);
        // Just the touched cell is reported even when more goes: for the wrapped candy at (2, 2)
        // the picture loses nine cells, but the other eight belong to the candy's own explosion.
        EXPECT_EQ(g.boosterEvents.uses[0].cells, (std::vector<BoardCell>{{c.x, c.y}}));
        EXPECT_EQ(g.boosterEvents.uses[0].picture, Picture(c.after));
        EXPECT_EQ(g.Stock(BoosterType::Lollipop), 0);
        EXPECT_FALSE(g.boosterScene.boosterMode);
        // This matters for the ice case alone, as the other boards carry no ice: a single hit must
        // take the candy and its ice.
        EXPECT_EQ(g.ElementsPicture().find('I'), std::string::npos);
    }
}

// Honey, ice or syrup in the cell refuses the booster, and so does a piece that is no candy. A
// striped candy is accepted: its line empties the other four cells of row 2, and the colour bomb
// stands at (2, 2).
TEST_F(BoosterTest, TheColorBombBoosterMakesAColorBombOnlyOnABareCandy) {
    struct Case {
        const char* name;
        const char* cells;
        const char* elements;
        int x, y;
        const char* after;  // null: refused
    };
    const Case cases[] = {
        {"plain candy", kQuiet, "", 0, 0, R"(
            ** G O P B
            G  O P B G
            O  P B G O
            P  B G O P
            B  G O P B)"},
        // The striped candy goes off with its stripe first.
        {"striped candy", R"(
            B G O  P B
            G O P  B G
            O P B- G O
            P B G  O P
            B G O  P B)", "", 2, 2, R"(
            B  G  O  P  B
            G  O  P  B  G
            .. .. ** .. ..
            P  B  G  O  P
            B  G  O  P  B)"},
        {"candy on honey", kQuiet, R"(
            H . . . .
            . . . . .
            . . . . .
            . . . . .
            . . . . .)", 0, 0, nullptr},
        {"candy on ice", kQuiet, R"(
            . . . . .
            . . . . .
            . . I . .
            . . . . .
            . . . . .)", 2, 2, nullptr},
        {"candy on syrup", kQuiet, R"(
            . . . . .
            . . . . .
            . . . . .
            . . . S1 .
            . . . . .)", 3, 3, nullptr},
        {"marshmallow", R"(
            B G  O P B
            G MM P B G
            O P  B G O
            P B  G O P
            B G  O P B)", "", 1, 1, nullptr},
        {"chocolate", R"(
            B G  O P B
            G CH P B G
            O P  B G O
            P B  G O P
            B G  O P B)", "", 1, 1, nullptr},
        {"fruit", R"(
            B G ch P B
            G O P  B G
            O P B  G O
            P B G  O P
            B G O  P B)", "", 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoosterFixture g;
        g.Load(c.cells, c.elements, Playing());
        const std::string before = g.Picture();
        g.Arm(BoosterType::ColorBomb);
        g.Tap(c.x, c.y);
        ASSERT_TRUE(g.RunUntilSettled());
        if (!c.after) {
            EXPECT_TRUE(g.boosterScene.boosterMode);
            EXPECT_EQ(g.Stock(BoosterType::ColorBomb), 1);
            EXPECT_TRUE(g.boosterEvents.uses.empty());
            EXPECT_EQ(g.Picture(), before);
            // A touch beside the board then cancels it, still unspent.
            g.TapBesideBoard();
            EXPECT_FALSE(g.boosterScene.boosterMode);
            EXPECT_EQ(g.Stock(BoosterType::ColorBomb), 1);
            continue;
        }
        ASSERT_EQ(g.boosterEvents.uses.size(), 1u);
        EXPECT_EQ(g.boosterEvents.uses[0].picture, Picture(c.after));
        // Read after the fall. The cells below the touched one are still filled, so the new bomb
        // has nowhere to drop and must be found where it was made.
        EXPECT_EQ(PieceToken(g.At(c.x, c.y)), "**");
        EXPECT_EQ(g.Stock(BoosterType::ColorBomb), 0);
    }
}

TEST_F(BoosterTest, ATouchBesideTheBoardDisarmsEveryBoosterUnspent) {
    for (BoosterType type : {BoosterType::Bomb, BoosterType::Lollipop, BoosterType::Switch, BoosterType::ColorBomb}) {
        BoosterFixture g;
        g.Load(kQuiet, {}, Playing());
        g.Arm(type);
        // Without this check a booster that failed to arm would pass the rest of the test, since
        // its stock and the board would be unchanged too.
        ASSERT_TRUE(g.boosterScene.boosterMode);
        g.TapBesideBoard();
        ASSERT_TRUE(g.RunUntilSettled());
        EXPECT_FALSE(g.boosterScene.boosterMode) << static_cast<int>(type);
        EXPECT_EQ(g.Stock(type), 1) << static_cast<int>(type);
        EXPECT_TRUE(g.boosterEvents.uses.empty());
        EXPECT_EQ(g.Picture(), Picture(kQuiet));
    }
}

TEST_F(BoosterTest, TheButtonArmsOnlyWithStockAndWhileTheBoardIsFree) {
    f.Load(kQuiet, {}, Playing());
    f.SetStock(BoosterType::Bomb, 0);
    f.Arm(BoosterType::Bomb);
    EXPECT_FALSE(f.boosterScene.boosterMode);
    // With nothing in stock the button opens the buying popup instead of arming.
    EXPECT_EQ(f.boosterScene.buyPopupCalls, 1);

    // While a lollipop pauses before its effect, a second touch and the other buttons wait.
    f.Arm(BoosterType::Lollipop);
    f.Tap(0, 0);
    // The touch has blocked the board but the effect is still to come; the next two calls test
    // something only while this holds.
    ASSERT_TRUE(f.board->isBlock);
    f.Tap(4, 4);
    f.Arm(BoosterType::ColorBomb);
    // Both late inputs are dropped, not queued: the lollipop stays the current booster, the single
    // use is at (0, 0), and the colour bomb keeps its stock of 1.
    EXPECT_EQ(f.boosterScene.currentBoosterButton->boosterType, BoosterType::Lollipop);
    ASSERT_TRUE(f.RunUntilSettled());
    EXPECT_EQ(OnlyUse().cells, (std::vector<BoardCell>{{0, 0}}));
    EXPECT_EQ(f.Stock(BoosterType::Lollipop), 0);
    EXPECT_EQ(f.Stock(BoosterType::ColorBomb), 1);
}

// After the exchange column 0 starts G G O, one green short of a match. The two candies must stay
// exchanged all the same, so the board is compared after it has settled.
TEST_F(BoosterTest, TheSwitchExchangesTwoCandiesWithoutAMatchAndWithoutAMove) {
    f.Load(kQuiet, {}, OneMoveLeft());
    f.Arm(BoosterType::Switch);
    f.Drag(0, 0, 1, 0);
    ASSERT_TRUE(f.RunUntilSettled());
    EXPECT_EQ(f.Picture(), Picture(R"(
        G B O P B
        G O P B G
        O P B G O
        P B G O P
        B G O P B
    )"));
    // The cell the drag started from comes first, then the one it ended on.
    EXPECT_EQ(OnlyUse().cells, (std::vector<BoardCell>{{0, 0}, {1, 0}}));
    EXPECT_EQ(f.board->currentLimit, 1);
    EXPECT_EQ(f.Stock(BoosterType::Switch), 0);
    EXPECT_FALSE(f.boosterScene.boosterMode);
    // A piece's place is kept twice, in the board's cells and in its own Tile, and the exchange
    // has to update both.
    EXPECT_EQ(f.At(0, 0)->GetComponent<Tile>()->x, 0);
    EXPECT_EQ(f.At(1, 0)->GetComponent<Tile>()->x, 1);
    // The exchange is reported as a booster use, not as a swap.
    EXPECT_TRUE(f.boosterEvents.swaps.empty());
}

// Row 0 turns from G B G G P into B G G G P, which lines up three greens in columns 1 to 3. The
// pass that clears them is flagged as the player's, yet the last move is kept.
TEST_F(BoosterTest, TheSwitchLinesUpAMatchAsThePlayersOwnSwap) {
    f.Load(R"(
        G B G G P
        G O P B G
        O P B G O
        P B G O P
        B G O P B
    )", {}, OneMoveLeft());
    f.Arm(BoosterType::Switch);
    f.Drag(0, 0, 1, 0);
    ASSERT_TRUE(f.RunUntilSettled());
    // Further passes may follow when falling pieces match, so just the first is examined, and it
    // has to exist before it is indexed.
    ASSERT_FALSE(f.boosterEvents.passes.empty());
    EXPECT_TRUE(f.boosterEvents.passes[0].player);
    ASSERT_EQ(f.boosterEvents.passes[0].matches.size(), 1u);
    EXPECT_EQ(f.boosterEvents.passes[0].matches[0].cells, (std::vector<BoardCell>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(f.board->currentLimit, 1);
    EXPECT_EQ(f.Stock(BoosterType::Switch), 0);
}

// Slides are measured from the pressed cell (1, 1): (2, 2) is off by a column and a row and (3, 1)
// by two columns, so both are ignored. (1, 2) is off by one row and brings the exchange.
TEST_F(BoosterTest, TheSwitchTakesOnlyANeighbourAndKeepsItsPieceUntilReleased) {
    f.Load(kQuiet, {}, Playing());
    f.Arm(BoosterType::Switch);
    f.Press(1, 1);
    f.SlideTo(2, 2);  // diagonal
    f.SlideTo(3, 1);  // two away
    EXPECT_EQ(f.Picture(), Picture(kQuiet));
    EXPECT_TRUE(f.boosterScene.boosterMode);
    // The piece stays selected through the ignored slides, so the same press can still reach a
    // real neighbour.
    EXPECT_EQ(f.board->selectedTile.Get(), f.At(1, 1));
    f.SlideTo(1, 2);
    f.Release(1, 2);
    ASSERT_TRUE(f.RunUntilSettled());
    EXPECT_EQ(OnlyUse().cells, (std::vector<BoardCell>{{1, 1}, {1, 2}}));
    EXPECT_EQ(f.Stock(BoosterType::Switch), 0);
}

// The obstacle sits at (0, 0) and the pair is dragged both ways, so the rule is tested for the
// dragged piece and for the piece it is dropped on.
TEST_F(BoosterTest, TheSwitchRefusesIceAtEitherEndAndBlocks) {
    struct Case {
        const char* name;
        const char* cells;
        const char* elements;
        int x1, y1, x2, y2;
    };
    const char* iceAtCorner = R"(
        I . . . .
        . . . . .
        . . . . .
        . . . . .
        . . . . .)";
    const char* withBlock = R"(
        MM G O P B
        G  O P B G
        O  P B G O
        P  B G O P
        B  G O P B)";
    const Case cases[] = {
        {"from ice", kQuiet, iceAtCorner, 0, 0, 1, 0},
        {"onto ice", kQuiet, iceAtCorner, 1, 0, 0, 0},
        {"from a block", withBlock, "", 0, 0, 1, 0},
        {"onto a block", withBlock, "", 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoosterFixture g;
        g.Load(c.cells, c.elements, Playing());
        const std::string before = g.Picture();
        g.Arm(BoosterType::Switch);
        g.Drag(c.x1, c.y1, c.x2, c.y2);
        ASSERT_TRUE(g.RunUntilSettled());
        EXPECT_EQ(g.Picture(), before);
        EXPECT_TRUE(g.boosterScene.boosterMode);
        EXPECT_EQ(g.Stock(BoosterType::Switch), 1);
    }
}

// As an ordinary move, a striped with a wrapped candy makes a combo; under this booster they just
// trade places. The score of 0 shows that nothing went off.
TEST_F(BoosterTest, TheSwitchExchangesTwoSpecialPiecesWithoutSettingThemOff) {
    f.Load(R"(
        B- G@ O P B
        G  O  P B G
        O  P  B G O
        P  B  G O P
        B  G  O P B
    )", {}, Playing());
    f.Arm(BoosterType::Switch);
    f.Drag(0, 0, 1, 0);
    ASSERT_TRUE(f.RunUntilSettled());
    EXPECT_EQ(PieceToken(f.At(0, 0)), "G@");
    EXPECT_EQ(PieceToken(f.At(1, 0)), "B-");
    EXPECT_EQ(f.board->gameState.score, 0);
}

TEST_F(BoosterTest, ArmingClearsTheHintAndCancellingBringsNoNewOne) {
    f.Load(R"(
        B B O B P
        G O P B G
        O P B G O
        P B G O P
        B G O P B
    )", {}, Playing());
    ASSERT_FALSE(f.board->possibleSwaps.empty());
    f.board->StartGame();
    // Swapping (2, 0) with (3, 0) would line up three B, so there is a move to suggest, and the
    // hint must show within 3 seconds of StartGame.
    f.world.RunUntil([this] { return !f.board->suggestedMatch.empty(); }, 3.0);
    ASSERT_FALSE(f.board->suggestedMatch.empty());
    f.Arm(BoosterType::Bomb);
    EXPECT_TRUE(f.board->suggestedMatch.empty());
    f.TapBesideBoard();
    // The condition is never true, so this simply runs the full 5 seconds, longer than the 3
    // within which the first hint had to come.
    f.world.RunUntil([] { return false; }, 5.0);
    EXPECT_TRUE(f.board->suggestedMatch.empty());
}

TEST_F(BoosterTest, ABoosterThatMeetsTheLastGoalWinsTheLevel) {
    BoardLevelOptions options = OneMoveLeft();
    // A bomb at the corner breaks four cells for 60 points each, which is exactly the 240 asked
    // for.
    options.goalsJson = R"([{"$type": "Tavrel.Game.Common.ReachScoreGoal", "score": 240}])";
    f.Load(kQuiet, {}, options);
    f.Arm(BoosterType::Bomb);
    f.Tap(0, 0);
    // Waits for the win popup rather than for a settled board; the payout checked below must have
    // been recorded by then.
    ASSERT_TRUE(f.world.RunUntil([this] { return f.boosterScene.winPopups > 0; }, 60.0));
    EXPECT_TRUE(f.boosterScene.gameFinished);
    // The move the booster did not spend is paid out as one special candy.
    ASSERT_EQ(f.boosterEvents.awards.size(), 1u);
    EXPECT_EQ(f.boosterEvents.awards[0].limit, 1);
    EXPECT_EQ(f.board->currentLimit, 0);
}

} // namespace
} // namespace Tavrel::Tests
