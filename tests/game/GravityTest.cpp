#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/GameBoard.h"
#include "game/common/GameState.h"
#include "game/common/Tile.h"
#include "game/support/MoveCycleFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
using Engine::GameObject;
using Engine::Vec2;

// Refills are all yellow, so a picture says where new pieces went.
BoardLevelOptions YellowRefills() {
    BoardLevelOptions options;
    options.colors = {"Yellow"};
    return options;
}

class GravityTest : public ::testing::Test {
protected:
    MoveCycleFixture f;
    Vec2 PositionOf(int x, int y) const {
        return f.board->tilePositions[static_cast<std::size_t>(x + y * f.board->level.width)];
    }
};

TEST_F(GravityTest, PiecesFallPastHolesStopOnBlocksAndNewOnesFillTheTop) {
    f.Load(R"(
        R  G  B  O
        P  MM .. ##
        .. P  ## G
        O  .. P  ..
    )",
           {}, YellowRefills());
    GameObject* red = f.At(0, 0);
    GameObject* orange = f.At(3, 0);
    f.board->ApplyGravityInternal();
    // The grid is final at once: a column settles on its nearest block or the bottom, holes
    // are passed over, and nothing under a block is refilled.
    EXPECT_EQ(f.Picture(), BoardFixture::Normalize(R"(
        Y  G  Y  Y
        R  MM B  ##
        P  .. ## O
        O  P  P  G
    )"));
    // A piece's own row changes when it lands.
    EXPECT_EQ(red->GetComponent<Tile>()->y, 0);
    f.world.RunUntil([&] { return f.moves.Count("CandyFalling") > 0; });
    EXPECT_NEAR(f.world.clock.time, 0.3, 0.02);
    EXPECT_EQ(red->GetComponent<Tile>()->y, 1);
    EXPECT_EQ(orange->GetComponent<Tile>()->y, 2);
    EXPECT_EQ(orange->transform.Position(), PositionOf(3, 2));
    f.world.RunUntilIdle(2.0);
    EXPECT_EQ(f.moves.Count("CandyFalling"), 1);
}

TEST_F(GravityTest, RefillsOfAColumnStartStackedAboveTheBoardAndArriveTogether) {
    f.Load(R"(
        .. G
        .. B
        .. O
        R  P
    )",
           {}, YellowRefills());
    f.board->ApplyGravityInternal();
    const Vec2 top = PositionOf(0, 0);
    const float h = f.board->tileH;
    // The new piece for the highest empty cell starts three cells above the top row.
    for (int y = 0; y < 3; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(f.At(0, y)->transform.Position(), (Vec2{top.x, top.y + static_cast<float>(3 - y) * h}));
    }
    f.world.Step(0.15f);
    const float fallen = top.y + 3 * h - f.At(0, 0)->transform.Position().y;
    for (int y = 1; y < 3; ++y) {
        EXPECT_NEAR(top.y + static_cast<float>(3 - y) * h - f.At(0, y)->transform.Position().y, fallen, 1e-4f);
    }
    f.world.Step(0.16f);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(f.At(0, y)->transform.Position(), PositionOf(0, y));
    // Nothing fell in the old sense, so the landing sound stays quiet.
    EXPECT_EQ(f.moves.Count("CandyFalling"), 0);
}

TEST_F(GravityTest, FruitThatLandsAtTheBottomIsCollectedAndTheColumnFallsAgain) {
    f.Load(R"(
        ch G
        UB B
        .. O
    )",
           {}, YellowRefills());
    f.board->StartCoroutine(f.board->ApplyGravityAsync(0.0f));
    ASSERT_TRUE(f.RunUntilSettled());
    // The cherry cannot fall through the block, but only an unbreakable block and an empty
    // cell lie under it, so it leaves, and the second fall refills its cell.
    EXPECT_EQ(f.board->gameState.CollectedCollectables(CollectableType::Cherry), 1);
    EXPECT_EQ(f.moves.gravityDelays, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(f.Picture(), BoardFixture::Normalize(R"(
        Y  G
        UB B
        .. O
    )"));
    // The fruit's fall belongs to the same move: one end of turn and one end check, after it
    // (the check comes with the last pass, on the frame after the turn ended).
    f.Frame();
    EXPECT_EQ(f.moves.CountOf("endOfTurn"), 1);
    EXPECT_EQ(f.moves.CountOf("checkEndGame"), 1);
    EXPECT_EQ(f.moves.log.back(), "checkEndGame");
}

TEST_F(GravityTest, AFallLocksInputUntilTheTurnEndsAndStopsTheHint) {
    f.Load(R"(
        R  G  B
        .. Y  O
    )");
    f.board->StartGame();
    ASSERT_TRUE(f.board->suggestedMatchRoutine);
    f.board->StartCoroutine(f.board->ApplyGravityAsync(0.5f));
    EXPECT_TRUE(f.board->inputLocked);
    EXPECT_FALSE(f.board->suggestedMatchRoutine);
    GameObject* red = f.At(0, 0);
    f.world.Step(0.4f);
    EXPECT_EQ(f.At(0, 1), nullptr) << "nothing drops before the delay";
    f.world.Step(0.2f);
    EXPECT_EQ(f.At(0, 1), red);
    EXPECT_TRUE(f.board->inputLocked);
    ASSERT_TRUE(f.RunUntilSettled());
    EXPECT_FALSE(f.board->inputLocked);
    EXPECT_TRUE(f.board->suggestedMatchRoutine);
}

TEST_F(GravityTest, GeneratedCandiesGoOffAfterASecondAndAHalfAndTheFallFollows) {
    f.Load(R"(
        B  G  B
        Y  O  P
        G  B  G
    )",
           {}, YellowRefills());
    GameObject* striped = f.board->CreateHorizontalStripedTile(1, 1, CandyColor::Orange);
    f.board->ExplodeGeneratedTiles({striped});
    f.world.RunUntil([&] { return f.At(1, 1) != striped; });
    EXPECT_NEAR(f.world.clock.time, 1.5, 0.02);
    EXPECT_EQ(f.moves.gravityDelays, std::vector<float>{0.5f});
    EXPECT_EQ(f.board->gameState.CollectedCandies(CandyColor::Orange), 1);
}

} // namespace
} // namespace Tavrel::Tests
