/*
 * Checks the pieces one by one on small drawn boards: the cells each takes when it explodes, what
 * it adds to the counts, the effects and sounds it shows, and what its pool resets. The pieces'
 * methods are called directly, without a swap or a match pass, so flags that depend on a combo are
 * set by hand. The last tests leave single pieces and check the pool lookups and the table from
 * which test boards are built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/Renderer.h"
#include "game/common/Candy.h"
#include "game/common/ColorBomb.h"
#include "game/common/FxPool.h"
#include "game/common/GameState.h"
#include "game/common/PieceKinds.h"
#include "game/common/SpecialBlock.h"
#include "game/common/TilePool.h"
#include "game/support/BoardFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;

class TilePiecesTest : public ::testing::Test {
protected:
    BoardFixture f;

    // The cells of an explosion area, "-" for an empty entry.
    std::string Area(int x, int y) {
        std::string out;
        // The order of the entries is kept, so the expected strings fix the order as well as the
        // cells. Explode is more than a query: a colour bomb also marks the candies it takes.
        for (const Engine::GameObject* tile : f.At(x, y)->GetComponent<Tile>()->Explode()) {
            const int index = f.board->IndexOfTile(tile);
            // Turns the index back into column and row. With a width of 6, index 20 gives 20 % 6 =
            // 2 and 20 / 6 = 3, written (2,3).
            out += index < 0 ? std::string("-")
                             : "(" + std::to_string(index % f.board->level.width) + "," +
                                   std::to_string(index / f.board->level.width) + ")";
        }
        return out;
    }
};

TEST_F(TilePiecesTest, StripedCandiesTakeTheirWholeLineInOrderWithEmptyCells) {
    f.Load(R"(
        R  G  B  Y  O  P
        G  B  ## O  P  R
        B  Y  O  P  R  G
        Y  O  R- P  G  B
    )");
    EXPECT_EQ(Area(2, 3), "(0,3)(1,3)(2,3)(3,3)(4,3)(5,3)");
    f.Load(R"(
        R  G
        G  ##
        B  R|
        Y  ..
    )");
    // One entry for each of the four rows: the hole in row 1 and the empty cell in row 3 keep
    // their places as empty entries.
    EXPECT_EQ(Area(1, 2), "(1,0)-(1,2)-");
}

TEST_F(TilePiecesTest, AWrappedCandyTakesTheBlockAroundItRowByRow) {
    f.Load(R"(
        R@ G  B
        G  B  Y
    )");
    // Nine entries for the 3 by 3 block, even in a corner. The row above the board gives three
    // empty ones and the column to the left one more in each remaining row, so the string starts
    // with 3 + 1 = 4 dashes.
    EXPECT_EQ(Area(0, 0), "----(0,0)(1,0)-(0,1)(1,1)");
}

TEST_F(TilePiecesTest, AColourBombTakesEveryCandyOfItsFirstCandyNeighboursColour) {
    f.Load(R"(
        R  G  CH R@
        B  G  ** R
        R  Y  R- B
    )");
    // The chocolate above has no colour to take, and red, to the right and below, wins over the
    // green on the left. Striped and wrapped reds are taken with the plain ones, row by row; the
    // bomb's own cell is not in the list.
    EXPECT_EQ(Area(2, 1), "(0,0)(3,0)(3,1)(0,2)(2,2)");
    // The marks were set by the Explode call inside Area, so this has to come after it.
    for (const auto& [x, y] : {std::pair{0, 0}, {3, 0}, {3, 1}, {0, 2}, {2, 2}}) {
        EXPECT_TRUE(f.At(x, y)->GetComponent<Tile>()->isAdvanced) << x << "," << y;
    }
    EXPECT_FALSE(f.At(1, 0)->GetComponent<Tile>()->isAdvanced);

    // Taken candies show the bomb's effect instead of their own.
    f.At(0, 0)->GetComponent<Tile>()->ShowExplosionFx(*f.fxPool);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->colorBombExplosion), 1);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->redCandyExplosion), 0);
}

TEST_F(TilePiecesTest, AColourBombWithoutCandyNeighboursTakesOnlyItself) {
    f.Load(R"(
        ## MM ..
        ch ** **
        R  UB R
    )");
    // None of the four direct neighbours is a coloured candy, and a second bomb doesn't count as
    // one. The reds are only diagonal to the bomb, so they are not considered.
    EXPECT_EQ(Area(1, 1), "(1,1)");

    f.Load("R ** R");
    // With this flag set the bomb ignores the reds on both sides, which it would otherwise take.
    f.board->isNormalCandyWithColorBombSwitch = true; // the combo decides
    EXPECT_EQ(Area(1, 0), "(1,0)");
}

TEST_F(TilePiecesTest, BlocksAndFruitTakeNothing) {
    f.Load("MM CH UB ch wm R");
    // An empty string means an empty list; a list of empty entries would show dashes.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Area(x, 0), "") << x;
    EXPECT_EQ(Area(5, 0), "(5,0)");
}

TEST_F(TilePiecesTest, EachPieceAddsItsOwnKindToTheCounts) {
    f.Load("R R- B@ ** MM CH UB ch");
    GameState state;
    state.Reset();
    for (int x = 0; x < 8; ++x) f.At(x, 0)->GetComponent<Tile>()->UpdateGameState(state);
    // The plain and the striped red both count by their colour, and the wrapped blue does the same
    // below.
    EXPECT_EQ(state.CollectedCandies(CandyColor::Red), 2);
    EXPECT_EQ(state.CollectedCandies(CandyColor::Blue), 1);
    EXPECT_EQ(state.CollectedSpecialBlocks(SpecialBlockType::Marshmallow), 1);
    EXPECT_EQ(state.CollectedSpecialBlocks(SpecialBlockType::Chocolate), 1);
    EXPECT_EQ(state.CollectedSpecialBlocks(SpecialBlockType::Unbreakable), 1);
    EXPECT_EQ(state.CollectedCollectables(CollectableType::Cherry), 0); // counted when collected
}

TEST_F(TilePiecesTest, SpecialCandiesShowTheirLineOrBlockEffectUnlessAComboShowsItsOwn) {
    f.Load("R- B| G@ ** MM UB");
    // Nothing runs between the calls, so the effects stay active and the counts below add up over
    // all the pieces shown.
    const auto show = [&](int x) { f.At(x, 0)->GetComponent<Tile>()->ShowExplosionFx(*f.fxPool); };
    show(0);
    show(1);
    show(2);
    show(3);
    show(4);
    show(5);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->redCandyExplosion), 1);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->horizontalStripedCandyExplosion), 1);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->verticalStripedCandyExplosion), 1);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->greenCandyExplosion), 1);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->wrappedCandyExplosion), 1);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->colorBombExplosion), 1);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->marshmallowExplosion), 1);
    // Four sounds for six pieces: both stripe directions share one, and the marshmallow and the
    // unbreakable block add none.
    EXPECT_EQ(f.events.sounds,
              (std::vector<std::string>{"LineVerticalHorizontal", "LineVerticalHorizontal", "CandyWrap", "ColorBomb"}));

    // The flag holds back the line effect only. Showing the striped red again raises its colour
    // effect to 2, while the line effect stays at 1.
    f.board->stripedCandyBurst = true;
    show(0);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->redCandyExplosion), 2);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->horizontalStripedCandyExplosion), 1);
}

TEST_F(TilePiecesTest, APieceComesBackFromItsPoolLookingNew) {
    f.Load("R");
    Engine::GameObject* candy = f.At(0, 0);
    // Tint and alpha are both changed because they are treated differently: the tint is kept
    // through the pool, and only the alpha goes back to 1.
    candy->GetComponent<Engine::Renderer>()->color = Engine::Color(0.2f, 0.4f, 0.6f, 0.1f);
    candy->transform.localScale = {0.3f, 0.3f};
    candy->transform.localRotation = 45.0f;
    candy->GetComponent<Tile>()->isAdvanced = true;
    f.tilePool->redCandyPool->ReturnObject(candy);
    // The scale is already reset on return, before anyone takes the piece again.
    EXPECT_EQ(candy->transform.localScale, (Engine::Vec2{1.0f, 1.0f}));

    Engine::GameObject* again = f.tilePool->redCandyPool->GetObject();
    // The checks below mean something only if the pool hands back the very object that was
    // changed.
    ASSERT_EQ(again, candy);
    EXPECT_EQ(again->GetComponent<Engine::Renderer>()->color, Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(again->transform.localRotation, 0.0f);
    EXPECT_FALSE(again->GetComponent<Tile>()->isAdvanced);
}

TEST(TilePools, LookupsFollowTheEnumerationValues) {
    BoardFixture f;
    TilePool& tiles = *f.tilePool;
    EXPECT_EQ(tiles.GetCandyPool(CandyColor::Purple), tiles.purpleCandyPool);
    EXPECT_EQ(tiles.GetStripedCandyPool(StripeDirection::Horizontal, CandyColor::Yellow),
              tiles.yellowHorizontalStripedCandyPool);
    EXPECT_EQ(tiles.GetStripedCandyPool(StripeDirection::Vertical, CandyColor::Blue), tiles.blueVerticalStripedCandyPool);
    EXPECT_EQ(tiles.GetWrappedCandyPool(CandyColor::Orange), tiles.orangeWrappedCandyPool);
    EXPECT_EQ(tiles.GetSpecialBlockPool(SpecialBlockType::Unbreakable), tiles.unbreakablePool);
    EXPECT_EQ(tiles.GetCollectablePool(CollectableType::Watermelon), tiles.watermelonPool);
    // A value outside the six colours gives null, not a neighbouring pool.
    EXPECT_EQ(tiles.GetCandyPool(static_cast<CandyColor>(6)), nullptr);

    FxPool& fx = *f.fxPool;
    EXPECT_EQ(fx.GetCandyExplosionPool(CandyColor::Green), fx.greenCandyExplosion);
    EXPECT_EQ(fx.GetStripedCandyExplosionPool(StripeDirection::Vertical), fx.verticalStripedCandyExplosion);
    // Both syrup strengths share one effect.
    EXPECT_EQ(fx.GetElementExplosion(ElementType::Syrup2), fx.syrupExplosion);
    EXPECT_EQ(fx.GetElementExplosion(ElementType::Syrup1), fx.syrupExplosion);
    EXPECT_EQ(fx.GetElementExplosion(ElementType::Ice), fx.iceExplosion);
    // Null stands for having no effect to show, as with the unbreakable block below, so callers
    // have to allow for it.
    EXPECT_EQ(fx.GetElementExplosion(ElementType::None), nullptr);
    EXPECT_EQ(fx.GetSpecialBlockExplosion(SpecialBlockType::Chocolate), fx.chocolateExplosion);
    EXPECT_EQ(fx.GetSpecialBlockExplosion(SpecialBlockType::Unbreakable), nullptr);
}

// The test boards are built from the piece table like the game's: a board drawn with every
// token of the table comes back as drawn, each piece from its own row's pool.
TEST(PieceTable, ATestBoardOfEveryTokenReadsBackAsDrawn) {
    std::vector<std::string> pieces;
    std::vector<std::string> elements;
    // Elements lie under the pieces and go into a drawing of their own; background rows appear in
    // neither. A row added to the table joins this test without a change here.
    for (const TileRow& row : kTileRows) {
        if (row.kind == TileKind::Element) elements.push_back(row.token);
        else if (row.kind != TileKind::Background) pieces.push_back(row.token);
    }
    // Rows of five, so that no two neighbours share a colour; the elements lie under the
    // first cells.
    const int width = 5;
    // Rounds up to whole rows: 23 pieces, for example, would give (23 + 4) / 5 = 5 rows, with two
    // cells left over.
    const int height = static_cast<int>((pieces.size() + width - 1) / width);
    std::string cells;
    std::string underneath;
    for (int i = 0; i < width * height; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // Cells past the last token are drawn as empty, and the last column ends its line, so
        // every row has the full width.
        cells += (at < pieces.size() ? pieces[at] : std::string("..")) + (i % width == width - 1 ? "\n" : " ");
        underneath += (at < elements.size() ? elements[at] : std::string(".")) + (i % width == width - 1 ? "\n" : " ");
    }
    BoardFixture f;
    f.Load(cells, underneath);
    EXPECT_EQ(f.Picture(), BoardFixture::Normalize(cells));
    EXPECT_EQ(f.ElementsPicture(), BoardFixture::Normalize(underneath));
    // The table names each pool by a pointer to member, so this catches a row whose pool the
    // fixture left unset.
    for (const TileRow& row : kTileRows) EXPECT_NE(f.tilePool->*row.field, nullptr) << row.name;
    for (const EffectRow& row : kEffectRows) EXPECT_NE(f.fxPool->*row.field, nullptr) << row.name;
}

} // namespace
} // namespace Tavrel::Tests
