/*
 * Checks what explosions do to a small board: which cells a piece takes with it, what becomes of
 * the blocks and elements around, and what gets counted, scored and sounded. A test loads a board
 * from a text picture, explodes a cell and compares the picture that is left with the expected
 * one. It then reads the tallies of the game state, the recorded events and the active copies in
 * the pools, the last showing whether objects were given back. Loading again resets score and
 * tallies, so exact totals can follow each other within one test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ObjectPool.h"
#include "game/common/FxPool.h"
#include "game/common/GameState.h"
#include "game/common/TilePool.h"
#include "game/support/BoardFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;

class ExplosionTest : public ::testing::Test {
protected:
    BoardFixture f;

    void Explode(int x, int y) { f.board->ExplodeTile(f.At(x, y)); }
    std::string Picture(const char* picture) { return BoardFixture::Normalize(picture); }
    const GameState& State() const { return f.board->gameState; }
    // A fresh random candy standing in (x, y).
    void Refill(int x, int y) { f.board->SetTile(f.board->CreateTile(x, y, false), x, y); }
};

// The red candy clears row 1, and the yellow striped candy hit there clears column 3 in turn,
// which takes the P above and the B below it. The rest of the board must stay, since plain candies
// pass nothing on.
TEST_F(ExplosionTest, AStripedCandyChainsThroughTheStripedCandiesInItsLine) {
    f.Load(R"(
        G  B  O  P  B
        Y  R- B  Y| G
        O  P  G  B  Y
    )");
    Explode(1, 1);
    EXPECT_EQ(f.Picture(), Picture(R"(
        G  B  O  .. B
        .. .. .. .. ..
        O  P  G  .. Y
    )"));
    // Seven pieces, each counted and scored once; the sound goes once per entry of the chain,
    // where every chained piece stands twice.
    EXPECT_EQ(f.events.tilesExploded, 7);
    // Five plain pieces at 60 and the two striped ones at 120: 300 + 240 = 540.
    EXPECT_EQ(State().score, 5 * 60 + 2 * 120);
    EXPECT_EQ(f.display.score, State().score);
    EXPECT_EQ(State().CollectedCandies(CandyColor::Yellow), 2);
    EXPECT_EQ(State().CollectedCandies(CandyColor::Blue), 2);
    EXPECT_EQ(f.events.Count("CandyMatch"), 13);
    EXPECT_EQ(f.events.Count("LineVerticalHorizontal"), 2);
    EXPECT_EQ(f.display.updateGoalsCalls, 1);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->redHorizontalStripedCandyPool), 0);
}

// The row takes the wrapped candy at (2, 1), whose 3 x 3 block covers columns 1 to 3 and rows 0 to
// 2. The G and O of column 0 and the bottom row lie outside and stay.
TEST_F(ExplosionTest, AWrappedCandyInAStripedLineClearsItsBlockToo) {
    f.Load(R"(
        G  B  O  P
        R- Y  B@ G
        O  P  G  B
        Y  O  Y  O
    )");
    Explode(0, 1);
    EXPECT_EQ(f.Picture(), Picture(R"(
        G  .. .. ..
        .. .. .. ..
        O  .. .. ..
        Y  O  Y  O
    )"));
    EXPECT_EQ(f.events.Count("CandyWrap"), 1);
}

TEST_F(ExplosionTest, BlocksInALineGoWithoutTheirSoundAndUnbreakableOnesStay) {
    f.Load(R"(
        G  MM B  Y
        R- UB MM B
    )");
    // The marshmallow at (2, 1) lies in the cleared row. The one at (1, 0) is only diagonal to the
    // striped candy, so it survives until the G beside it explodes.
    Explode(0, 1);
    EXPECT_EQ(f.Picture(), Picture("G MM B Y\n.. UB .. .."));
    EXPECT_EQ(State().CollectedSpecialBlocks(SpecialBlockType::Marshmallow), 1);
    EXPECT_EQ(f.events.Count("Marshmallow"), 0);

    // Next to an exploding candy a block goes with its sound.
    Explode(0, 0);
    EXPECT_EQ(f.Picture(), Picture(".. .. B Y\n.. UB .. .."));
    EXPECT_EQ(State().CollectedSpecialBlocks(SpecialBlockType::Marshmallow), 2);
    EXPECT_EQ(f.events.Count("Marshmallow"), 1);
}

TEST_F(ExplosionTest, OnlyAChocolateDestroyedNextToAnExplosionStopsTheSpread) {
    f.Load("R- .. CH G");
    Explode(0, 0);
    EXPECT_EQ(f.Picture(), ".. .. .. ..");
    EXPECT_EQ(State().CollectedSpecialBlocks(SpecialBlockType::Chocolate), 1);
    EXPECT_FALSE(f.board->explodedChocolate);
    EXPECT_EQ(f.events.Count("Chocolate"), 0);

    // Direct contact sets the flag. The damage reaches the adjacent chocolate alone and doesn't
    // pass on to the next one, so destroyedAllChocolates stays false.
    f.Load("R CH CH");
    Explode(0, 0);
    EXPECT_EQ(f.Picture(), ".. .. CH");
    EXPECT_TRUE(f.board->explodedChocolate);
    EXPECT_EQ(f.events.Count("Chocolate"), 1);
    EXPECT_FALSE(State().destroyedAllChocolates);
    EXPECT_EQ(State().score, 60 + 100);
}

TEST_F(ExplosionTest, TheLastChocolateGoneIsNoted) {
    f.Load("R CH\nG B");
    Explode(0, 0);
    EXPECT_TRUE(State().destroyedAllChocolates);

    // Even an explosion with nothing around it makes the check.
    f.Load("R");
    Explode(0, 0);
    EXPECT_TRUE(State().destroyedAllChocolates);
}

TEST_F(ExplosionTest, AnArmedBoosterSparesTheBlocksAround) {
    f.Load("R CH\nMM B");
    f.scene.boosterMode = true;
    Explode(0, 0);
    EXPECT_EQ(f.Picture(), Picture(".. CH\nMM B"));

    // The booster flag is cleared first so that the colour bomb flag alone protects the chocolate
    // and the marshmallow, both of which touch (1, 1).
    f.scene.boosterMode = false;
    f.board->isColorBomb = true; // colour bomb combos spare them as well
    Explode(1, 1);
    EXPECT_EQ(f.Picture(), Picture(".. CH\nMM .."));
}

TEST_F(ExplosionTest, EachExplosionTakesOneLayerOfTheElementUnderThePiece) {
    f.Load("R- G B Y\nO P O P", "S2 H I S1\nS2 . . .");
    Explode(0, 0);
    EXPECT_EQ(f.ElementsPicture(), Picture("S1 . . .\nS2 . . ."));
    EXPECT_TRUE(f.board->syrups1[0]);
    EXPECT_FALSE(f.board->syrups2[0]);
    EXPECT_FALSE(f.board->honeys[1] || f.board->ices[2] || f.board->syrups1[3]);
    // 120 for the striped candy, 3 * 60 for the plain ones, then the elements from left to right:
    // 80 for the double syrup, 100 for honey, 100 for ice and 80 for the single syrup, 660 in all.
    EXPECT_EQ(State().score, 120 + 3 * 60 + 80 + 100 + 100 + 80);
    EXPECT_EQ(f.events.Count("Syrup"), 2);
    EXPECT_EQ(f.events.Count("Honey"), 1);
    EXPECT_EQ(f.events.Count("Ice"), 1);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->syrup1Pool), 1);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->syrup2Pool), 1);

    Refill(0, 0);
    Explode(0, 0);
    EXPECT_EQ(f.ElementsPicture(), Picture(". . . .\nS2 . . ."));
    // The cell at (0, 0) counted as Syrup2 for its first layer and as Syrup1 for its second; the
    // other Syrup1 was the one at (3, 0).
    EXPECT_EQ(State().CollectedElements(ElementType::Syrup2), 1);
    EXPECT_EQ(State().CollectedElements(ElementType::Syrup1), 2);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->syrup1Pool), 0);
}

TEST_F(ExplosionTest, APieceTakenByAComboCountsTwiceUnlessTheColourBombHoldsTheChainBack) {
    // Without the flag the piece and the element under it are taken twice in one call, so a double
    // syrup is used up: 2 * (60 + 80) = 280. With the flag there is one pass, worth 140, and S1
    // remains.
    f.Load("R G", "S2 .");
    f.board->ExplodeTileNonRecursive(f.At(0, 0));
    EXPECT_EQ(f.Picture(), ".. G");
    EXPECT_EQ(State().CollectedCandies(CandyColor::Red), 2);
    EXPECT_EQ(State().score, 2 * (60 + 80));
    EXPECT_EQ(f.ElementsPicture(), ". ."); // both syrup layers gone

    f.Load("R G", "S2 .");
    f.board->isStrippedOrWrappedWithColorBomb = true;
    f.board->ExplodeTileNonRecursive(f.At(0, 0));
    EXPECT_EQ(f.Picture(), ".. G");
    EXPECT_EQ(State().CollectedCandies(CandyColor::Red), 1);
    EXPECT_EQ(State().score, 60 + 80);
    EXPECT_EQ(f.ElementsPicture(), "S1 .");
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->redCandyPool), 0);
}

TEST_F(ExplosionTest, ACombosAreaLeavesFruitAndUnbreakableBlocks) {
    f.Load("ch UB R");
    f.board->ExplodeTileNonRecursive(f.At(0, 0));
    f.board->ExplodeTileNonRecursive(f.At(1, 0));
    f.board->ExplodeTileNonRecursive(nullptr);
    EXPECT_EQ(f.Picture(), "ch UB R");
    EXPECT_EQ(State().score, 0);
}

TEST_F(ExplosionTest, ExplodingAPieceASecondTimeClearsItsAreaAgainWithoutCountingIt) {
    BoardLevelOptions noRed;
    noRed.colors = {"Green", "Blue"}; // the refills must not count as red
    f.Load("R- G B\nY O P", {}, noRed);
    // The pointer is kept because At no longer finds the piece once it has exploded; the second
    // call runs on a piece off the board.
    Engine::GameObject* striped = f.At(0, 0);
    f.board->ExplodeTile(striped);
    EXPECT_EQ(f.Picture(), Picture(".. .. ..\nY O P"));
    const int score = State().score;
    Refill(1, 0);
    Refill(2, 0);

    f.board->ExplodeTile(striped); // it stood in a second match of the same pass
    EXPECT_EQ(f.Picture(), Picture(".. .. ..\nY O P"));
    // Just the two refills at 60 are added; the striped candy's own 120 was paid the first time.
    EXPECT_EQ(State().score, score + 2 * 60);
    EXPECT_EQ(State().CollectedCandies(CandyColor::Red), 1);

    // A plain candy exploded again does nothing but sound.
    Engine::GameObject* yellow = f.At(0, 1);
    f.board->ExplodeTile(yellow);
    const int afterYellow = State().score;
    const int sounds = f.events.Count("CandyMatch");
    f.board->ExplodeTile(yellow);
    EXPECT_EQ(State().score, afterYellow);
    EXPECT_EQ(f.events.Count("CandyMatch"), sounds + 1);
}

TEST_F(ExplosionTest, APieceAlreadyOffTheBoardStillGoesOffAndCounts) {
    f.Load("R CH");
    Engine::GameObject* red = f.At(0, 0);
    f.board->SetTile(nullptr, 0, 0);
    f.board->ExplodeTile(red);
    EXPECT_EQ(State().CollectedCandies(CandyColor::Red), 1);
    EXPECT_EQ(State().score, 60);
    EXPECT_FALSE(red->ActiveSelf());
    EXPECT_EQ(f.Picture(), ".. CH"); // no block damage from outside the board
}

// The same explosion takes and counts the same pieces whether it is shown or, in a headless
// run, not; only shown does it take effects from the pools.
TEST(ColourBombExplosion, GoesWithEveryCandyOfItsNeighboursColourShownOrNot) {
    // Red, the colour of the candy above the bomb, is the one that goes; the Y to the right stays.
    // R- adds the G and B of row 0, and R@ adds the B at (0, 1) and the G at (1, 2). Both rounds
    // must end with the same board and tallies.
    for (const bool presented : {true, false}) {
        SCOPED_TRACE(presented ? "shown" : "headless");
        BoardFixture f;
        f.world.SetPresented(presented);
        f.Load(R"(
            G  R  B  R-
            B  ** Y  ..
            R@ G  MM R
        )");
        f.board->ExplodeTile(f.At(1, 1));
        // The red striped and wrapped candies clear their row and block as well; the
        // marshmallow next to a red goes too.
        EXPECT_EQ(f.Picture(), BoardFixture::Normalize(R"(
            .. .. .. ..
            .. .. Y  ..
            .. .. .. ..
        )"));
        const GameState& state = f.board->gameState;
        EXPECT_EQ(state.CollectedCandies(CandyColor::Red), 4);
        EXPECT_EQ(state.CollectedCandies(CandyColor::Green), 2);
        EXPECT_EQ(state.CollectedSpecialBlocks(SpecialBlockType::Marshmallow), 1);
        EXPECT_EQ(f.events.Count("ColorBomb"), 1);
        if (presented) {
            // The bomb and each red it took, striped and wrapped ones included.
            EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->colorBombExplosion), 5);
            // Pieces taken by the bomb show its effect in place of their own colour's.
            EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->redCandyExplosion), 0);
        } else {
            for (auto* pool : f.fxPool->AllPools()) EXPECT_EQ(BoardFixture::ActiveCopies(pool), 0);
        }
    }
}

TEST_F(ExplosionTest, FruitLeavesWhenNothingButUnbreakableBlocksLiesBelowIt) {
    // The fruit at (0, 0) has two unbreakable blocks below it and the one at (2, 0) an empty cell
    // and a hole, so both leave. At (1, 0) a chocolate and a candy are in the way, at (3, 1) a
    // candy.
    f.Load(R"(
        ch ch wm G
        UB CH .. ch
        UB R  ## B
    )");
    EXPECT_TRUE(f.board->CheckCollectables());
    EXPECT_EQ(f.Picture(), Picture(R"(
        .. ch .. G
        UB CH .. ch
        UB R  ## B
    )"));
    EXPECT_EQ(State().CollectedCollectables(CollectableType::Cherry), 1);
    EXPECT_EQ(State().CollectedCollectables(CollectableType::Watermelon), 1);
    EXPECT_EQ(State().score, 2 * 1000);
    EXPECT_EQ(f.events.Count("Collectable"), 2);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->collectableExplosion), 2);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->cherryPool), 2);
    EXPECT_FALSE(f.board->CheckCollectables());
}

} // namespace
} // namespace Tavrel::Tests
