#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Input.h"
#include "game/common/GameBoard.h"
#include "game/common/IBoardEvents.h"
#include "game/support/MoveCycleFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
using Engine::GameObject;
using Engine::Vec2;

// Column 0 becomes four reds when the red at (1, 2) moves left; the red at (1, 0) can only
// make illegal swaps.
constexpr const char* kBoard = R"(
    R  R  B  Y
    R  Y  O  P
    G  R  P  B
    R  O  Y  G
)";

class SwapInputTest : public ::testing::Test {
protected:
    MoveCycleFixture f;
    std::string Before() const { return BoardFixture::Normalize(kBoard); }
};

TEST_F(SwapInputTest, AnAcceptedSwapSlidesBothPiecesInAQuarterSecondCountsAMoveAndResolves) {
    f.Load(kBoard);
    GameObject* dragged = f.At(1, 2);
    GameObject* other = f.At(0, 2);
    f.Drag(1, 2, 0, 2);
    ASSERT_EQ(f.moves.swaps, std::vector<SwapResult>{SwapResult::Match});
    // The grid changes at once, the pictures follow, and input stays closed.
    EXPECT_EQ(f.At(0, 2), dragged);
    EXPECT_EQ(f.At(1, 2), other);
    EXPECT_EQ(f.board->lastSelectedTile.Get(), dragged);
    EXPECT_EQ(f.board->lastSelectedTileX, 0);
    EXPECT_EQ(f.board->lastOtherSelectedTileX, 1);
    EXPECT_EQ(f.board->lastSelectedCandyColor, CandyColor::Red);
    EXPECT_EQ(f.board->lastOtherSelectedCandyColor, CandyColor::Green);
    EXPECT_EQ(f.board->swapDirection, SwapDirection::Horizontal);
    EXPECT_EQ(f.board->selectedTile.Get(), nullptr);
    EXPECT_TRUE(f.board->currentlySwapping);
    EXPECT_TRUE(f.board->isBlock);
    EXPECT_EQ(f.board->currentLimit, 19);
    EXPECT_EQ(f.display.movesShown, 19);
    const double start = f.world.clock.time - f.world.clock.TargetFrameTime();
    ASSERT_TRUE(f.world.RunUntil([&] { return !f.board->currentlySwapping; }));
    EXPECT_NEAR(f.world.clock.time - start, 0.25, 0.03);
    EXPECT_EQ(dragged->transform.Position(), f.board->tilePositions[8]);
    EXPECT_EQ(other->transform.Position(), f.board->tilePositions[9]);
    ASSERT_TRUE(f.RunUntilPasses(1));
    EXPECT_TRUE(f.moves.passes[0].player);
    ASSERT_TRUE(f.RunUntilSettled());
    EXPECT_EQ(f.board->currentLimit, 19);
}

TEST_F(SwapInputTest, AnIllegalSwapGoesThereAndBackWithAnErrorAndCostsNothing) {
    f.Load(kBoard);
    GameObject* dragged = f.At(1, 0);
    GameObject* other = f.At(2, 0);
    f.Drag(1, 0, 2, 0);
    EXPECT_EQ(f.moves.swaps, std::vector<SwapResult>{SwapResult::Illegal});
    EXPECT_EQ(f.moves.Count("Error"), 1);
    EXPECT_TRUE(f.board->currentlySwapping);
    EXPECT_FALSE(f.board->isBlock);
    EXPECT_EQ(f.board->selectedTile.Get(), nullptr);
    const double start = f.world.clock.time - f.world.clock.TargetFrameTime();
    ASSERT_TRUE(f.world.RunUntil([&] { return !f.board->currentlySwapping; }));
    EXPECT_NEAR(f.world.clock.time - start, 0.4, 0.05);
    EXPECT_EQ(dragged->transform.Position(), f.board->tilePositions[1]);
    EXPECT_EQ(other->transform.Position(), f.board->tilePositions[2]);
    EXPECT_EQ(f.Picture(), Before());
    EXPECT_EQ(f.board->currentLimit, 20);
    EXPECT_EQ(f.moves.passes.size(), 0u);
    EXPECT_TRUE(f.board->AcceptsInput());
}

TEST_F(SwapInputTest, IceAndBlocksRefuseAndTheSelectionSurvivesEveryStoppedCase) {
    f.Load(R"(
        R  MM B  Y
        R  Y  O  P
        G  R  P  B
        R  O  Y  G
    )",
           R"(
        .  .  .  .
        .  .  .  .
        .  .  .  I
        .  .  .  .
    )");
    GameObject* red = f.At(1, 2);
    // A piece under ice cannot be pressed.
    f.Press(3, 2);
    EXPECT_EQ(f.board->selectedTile.Get(), nullptr);
    f.Release(3, 2);
    // A block cannot be pressed either.
    f.Press(1, 0);
    EXPECT_EQ(f.board->selectedTile.Get(), nullptr);
    f.Release(1, 0);
    // Diagonal, two cells away, onto ice: nothing happens and the red stays selected.
    f.Press(1, 2);
    EXPECT_EQ(f.board->selectedTile.Get(), red);
    f.SlideTo(2, 3);
    f.SlideTo(3, 2);
    f.SlideTo(1, 0);
    f.Release(1, 0);
    EXPECT_TRUE(f.moves.swaps.empty());
    EXPECT_EQ(f.board->selectedTile.Get(), red);
    // The selection survives the release: a touch on the block, slid onto the red's
    // neighbour, still swaps the red.
    f.Press(1, 0);
    f.SlideTo(0, 2);
    EXPECT_EQ(f.moves.swaps, std::vector<SwapResult>{SwapResult::Match});
    EXPECT_EQ(f.At(0, 2), red);
    f.Release(0, 2);
    ASSERT_TRUE(f.RunUntilSettled());
}

TEST_F(SwapInputTest, TheLastMoveShowsZeroAndTimeLevelsCountNoMoves) {
    BoardLevelOptions moves;
    moves.limit = 1;
    f.Load(kBoard, {}, moves);
    f.Drag(1, 2, 0, 2);
    EXPECT_EQ(f.board->currentLimit, 0);
    EXPECT_EQ(f.display.movesShown, 0);
    f.board->PerformMove();
    EXPECT_EQ(f.board->currentLimit, 0);

    MoveCycleFixture g;
    BoardLevelOptions time;
    time.limitType = LimitType::Time;
    time.limit = 60;
    g.Load(kBoard, {}, time);
    g.Drag(1, 2, 0, 2);
    EXPECT_EQ(g.moves.swaps, std::vector<SwapResult>{SwapResult::Match});
    EXPECT_EQ(g.board->currentLimit, 60);
}

TEST_F(SwapInputTest, NoTouchIsTakenWhileTheBoardIsBusy) {
    f.Load(kBoard);
    f.Drag(1, 2, 0, 2);
    ASSERT_TRUE(f.world.RunUntil([&] { return !f.board->currentlySwapping; }));
    ASSERT_TRUE(f.board->isBlock);
    // Mid-cascade the red at (1, 0) cannot even be pressed.
    f.Press(1, 0);
    EXPECT_EQ(f.board->selectedTile.Get(), nullptr);
    f.Release(1, 0);
    ASSERT_TRUE(f.RunUntilSettled());
    EXPECT_EQ(f.moves.swaps.size(), 1u);
}

// Tapping: press and let go on the same piece selects it; the next tap decides.
TEST_F(SwapInputTest, ATapSelectsWithAPulseAndATapOnANeighbourSwapsIt) {
    const auto tap = [&](int x, int y) {
        f.Press(x, y);
        f.Release(x, y);
    };
    const auto state = [&](int x, int y) { return f.At(x, y)->GetComponent<Engine::Animator>()->CurrentState(); };
    f.Load(kBoard);
    GameObject* red = f.At(1, 2);

    // Tapping the same piece twice lets it go; so does a tap on a piece not next to it, which
    // becomes the tapped one instead.
    tap(1, 2);
    EXPECT_TRUE(f.board->tapSelected);
    EXPECT_EQ(f.board->selectedTile.Get(), red);
    f.Frame();
    EXPECT_EQ(state(1, 2), "Selected");
    tap(1, 2);
    EXPECT_FALSE(f.board->tapSelected);
    EXPECT_EQ(f.board->selectedTile.Get(), nullptr);
    tap(1, 2);
    tap(3, 3);
    f.Frame();
    EXPECT_NE(state(1, 2), "Selected");
    EXPECT_EQ(f.board->selectedTile.Get(), f.At(3, 3));
    // A tap off the board lets the tapped piece go and selects nothing.
    const Vec2 offBoard = f.CellOnScreen(0, 0) - (f.CellOnScreen(1, 1) - f.CellOnScreen(0, 0)) * 2.0f;
    f.world.input.QueuePointerDown(offBoard);
    f.Frame();
    f.world.input.QueuePointerUp(offBoard);
    f.Frame();
    EXPECT_FALSE(f.board->tapSelected);
    EXPECT_EQ(f.board->selectedTile.Get(), nullptr);
    // Diagonal is elsewhere too.
    tap(1, 2);
    tap(0, 1);
    EXPECT_TRUE(f.moves.swaps.empty());
    EXPECT_EQ(f.board->selectedTile.Get(), f.At(0, 1));
    // Tapped, then a tap on its left neighbour: the same move a drag makes.
    tap(1, 2);
    f.Press(0, 2);
    EXPECT_EQ(f.moves.swaps, std::vector<SwapResult>{SwapResult::Match});
    EXPECT_EQ(f.At(0, 2), red);
    EXPECT_EQ(f.board->lastSelectedTile.Get(), red);
    EXPECT_EQ(f.board->swapDirection, SwapDirection::Horizontal);
    EXPECT_EQ(f.board->currentLimit, 19);
    EXPECT_FALSE(f.board->tapSelected);
    f.Release(0, 2);
    ASSERT_TRUE(f.RunUntilSettled());
    EXPECT_EQ(f.moves.swaps.size(), 1u);
    EXPECT_EQ(f.board->selectedTile.Get(), nullptr);

    // An illegal tapped swap goes there and back with the error, like a drag.
    MoveCycleFixture g;
    g.Load(kBoard);
    g.Press(1, 0);
    g.Release(1, 0);
    g.Press(2, 0);
    g.Release(2, 0);
    EXPECT_EQ(g.moves.swaps, std::vector<SwapResult>{SwapResult::Illegal});
    EXPECT_EQ(g.moves.Count("Error"), 1);
    ASSERT_TRUE(g.RunUntilSettled());
    EXPECT_EQ(g.Picture(), Before());
    EXPECT_FALSE(g.board->tapSelected);
}

} // namespace
} // namespace Tavrel::Tests
