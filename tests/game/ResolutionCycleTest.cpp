#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/common/GameBoard.h"
#include "game/common/IBoardEvents.h"
#include "game/support/MoveCycleFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;

// One row of three reds and nothing else to match.
constexpr const char* kThree = R"(
    R  R  R  B
    B  Y  G  O
)";

class ResolutionCycleTest : public ::testing::Test {
protected:
    MoveCycleFixture f;
};

TEST_F(ResolutionCycleTest, CascadesTwoFourAndSixPraiseThePlayerAndAddSecondsOnTimeLevels) {
    struct Case {
        int before;
        const char* compliment;  // nullptr: none
        int bonus;
    };
    const Case cases[] = {{0, nullptr, 0},       {1, "compliment:Good", 2}, {2, nullptr, 0},
                          {3, "compliment:Super", 4}, {5, "compliment:Yummy", 10}, {6, nullptr, 0}};
    for (const auto& c : cases) {
        for (const LimitType limitType : {LimitType::Moves, LimitType::Time}) {
            SCOPED_TRACE(std::to_string(c.before) + (limitType == LimitType::Time ? " time" : " moves"));
            MoveCycleFixture g;
            BoardLevelOptions options;
            options.limitType = limitType;
            options.limit = 30;
            g.Load(kThree, {}, options);
            g.board->consecutiveCascades = c.before;
            g.board->HandleMatches(false);
            ASSERT_TRUE(g.RunUntilPasses(1));
            EXPECT_EQ(g.board->consecutiveCascades, c.before + 1);
            EXPECT_EQ(g.moves.CountOf(c.compliment ? c.compliment : "none"), c.compliment ? 1 : 0);
            const bool bonus = c.bonus > 0 && limitType == LimitType::Time;
            const int compliments = static_cast<int>(std::count_if(g.moves.log.begin(), g.moves.log.end(), [](const std::string& e) {
                return e.rfind("compliment:", 0) == 0;
            }));
            EXPECT_EQ(compliments, c.compliment ? 1 : 0);
            EXPECT_EQ(g.moves.CountOf("bonusTime:" + std::to_string(c.bonus)), bonus ? 1 : 0);
            EXPECT_EQ(g.board->currentLimit, 30 + (bonus ? c.bonus : 0));
        }
    }
    // The player's own pass starts the count again.
    f.Load(kThree);
    f.board->consecutiveCascades = 5;
    f.board->HandleMatches(true);
    ASSERT_TRUE(f.RunUntilPasses(1));
    EXPECT_EQ(f.board->consecutiveCascades, 0);
    EXPECT_EQ(f.moves.passes[0].cascade, 0);
}

TEST_F(ResolutionCycleTest, TheFallWaitsHalfASecondAfterAStripedOrWrappedCandyWasMatched) {
    const struct {
        const char* board;
        float delay;
    } cases[] = {
        {kThree, 0.0f},
        {"R  R- R  B\nB  Y  G  O", 0.5f},
        {"R  R@ R  B\nB  Y  G  O", 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        MoveCycleFixture g;
        g.Load(c.board);
        EXPECT_TRUE(g.board->HandleMatches(false));
        ASSERT_TRUE(g.RunUntilPasses(1));
        ASSERT_EQ(g.moves.gravityDelays.size(), 1u);
        EXPECT_FLOAT_EQ(g.moves.gravityDelays[0], c.delay);
        EXPECT_TRUE(g.board->isBlock);
        EXPECT_TRUE(g.board->inputLocked);
    }
}

TEST_F(ResolutionCycleTest, APassBringsTheHudGoalsUpToDateOnceForAllItsPieces) {
    // Two lines of three go in one pass: the HUD is told once, with both counted.
    f.Load(R"(
        R  R  R  B
        B  Y  G  O
        G  G  G  Y
    )");
    const int before = f.display.updateGoalsCalls;
    f.board->HandleMatches(false);
    ASSERT_TRUE(f.RunUntilPasses(1));
    EXPECT_EQ(f.display.updateGoalsCalls, before + 1);
    EXPECT_EQ(f.board->gameState.CollectedCandies(CandyColor::Red), 3);
    EXPECT_EQ(f.board->gameState.CollectedCandies(CandyColor::Green), 3);
    // A piece that goes outside a pass still tells the HUD at once.
    f.board->ExplodeTile(f.At(3, 0));
    EXPECT_EQ(f.display.updateGoalsCalls, before + 2);
}

TEST_F(ResolutionCycleTest, APassWithoutMatchesUnblocksTheBoardAndAsksForTheEndCheck) {
    f.Load(R"(
        R  G  R  B
        B  Y  G  O
    )");
    f.board->isBlock = true;
    f.board->isColorBomb = true;
    EXPECT_FALSE(f.board->HandleMatches(false));
    ASSERT_TRUE(f.RunUntilPasses(1));
    EXPECT_FALSE(f.board->isBlock);
    EXPECT_FALSE(f.board->isColorBomb);
    EXPECT_EQ(f.scene.checkEndGameCalls, 1);
    EXPECT_TRUE(f.moves.gravityDelays.empty());
}

TEST_F(ResolutionCycleTest, DuringTheAwardAQuietPassExplodesTheFirstSpecialCandyOrEndsWithTheWinPopup) {
    f.Load(R"(
        R  G  R- B
        B  Y@ G  O
    )");
    f.board->currentlyAwarding = true;
    f.board->HandleMatches(false);
    ASSERT_TRUE(f.RunUntilPasses(1));
    // The striped candy comes first in cell order; its row goes, and a fall follows at once.
    EXPECT_EQ(f.Picture(), BoardFixture::Normalize(".. .. .. ..\nB Y@ G O"));
    EXPECT_EQ(f.moves.gravityDelays, std::vector<float>{0.0f});
    EXPECT_EQ(f.scene.checkEndGameCalls, 1);

    MoveCycleFixture g;
    g.Load(kThree);
    g.board->SetTile(nullptr, 0, 0);  // no match left, no special candy either
    g.board->currentlyAwarding = true;
    const double start = g.world.clock.time;
    g.board->HandleMatches(false);
    ASSERT_TRUE(g.world.RunUntil([&] { return g.scene.checkEndGameCalls > 0; }));
    EXPECT_NEAR(g.world.clock.time - start, 0.7, 0.05);
    EXPECT_TRUE(g.moves.gravityDelays.empty());
}

TEST_F(ResolutionCycleTest, TheTurnEndsOnceAfterTheLastFallOfTheMove) {
    // Two colours only, so refills make cascades; whatever they make, the turn ends once.
    BoardLevelOptions options;
    options.colors = {"Red", "Blue"};
    f.Load(R"(
        B  R  B  R
        R  B  R  B
        R  B  R  B
        B  R  B  R
    )",
           {}, options);
    f.Drag(1, 0, 0, 0);
    ASSERT_TRUE(f.RunUntilSettled());
    const auto& log = f.moves.log;
    EXPECT_EQ(f.moves.CountOf("endOfTurn"), 1);
    const auto endOfTurn = std::find(log.begin(), log.end(), "endOfTurn");
    // After it: only the quiet pass, its end check, and whatever chocolate did.
    const std::vector<std::string> tail(endOfTurn, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"endOfTurn", "pass:none", "checkEndGame"}));
    // Before it: every pass found matches, and each one's fall came first.
    const auto passes = std::count(log.begin(), endOfTurn, "pass");
    const auto falls = std::count_if(log.begin(), endOfTurn, [](const std::string& e) { return e.rfind("gravity", 0) == 0; });
    EXPECT_GE(passes, 1);
    EXPECT_EQ(falls, passes);
    EXPECT_FALSE(f.board->inputLocked);
    EXPECT_FALSE(f.board->isBlock);
    EXPECT_EQ(f.scene.checkEndGameCalls, 1);
    EXPECT_TRUE(f.board->suggestedMatchRoutine);
}

// The fall saw a line and left the end of the turn to the pass it started; the line was gone
// by the time that pass ran (a reshuffle of the grid in between did it once). The pass finds
// nothing, and the turn still ends: input opens.
TEST_F(ResolutionCycleTest, APassThatFindsNothingAfterAFallThatSawALineStillEndsTheTurn) {
    f.Load(kThree);
    f.board->ApplyGravity();
    ASSERT_TRUE(f.world.RunUntil([&] { return f.board->passesPending > 0; }, 5.0));
    ASSERT_TRUE(f.board->inputLocked);
    f.board->SetTile(nullptr, 0, 0);  // the line is broken before the pass looks
    ASSERT_TRUE(f.RunUntilSettled(10.0));
    EXPECT_TRUE(f.moves.passes.back().matches.empty());
    EXPECT_EQ(f.moves.CountOf("endOfTurn"), 1);
    EXPECT_EQ(f.scene.checkEndGameCalls, 1);
    EXPECT_FALSE(f.board->inputLocked);
    EXPECT_TRUE(f.board->suggestedMatchRoutine);
}

TEST_F(ResolutionCycleTest, AComboRunsNoPlayerPassSoTheCascadeCountGoesOn) {
    f.Load(R"(
        G  B  O  Y
        R- B| G  P
        O  Y  P  G
        B  G  Y  O
    )");
    f.board->consecutiveCascades = 3;
    f.Drag(0, 1, 1, 1);
    ASSERT_EQ(f.moves.swaps, std::vector<SwapResult>{SwapResult::Combo});
    EXPECT_EQ(f.board->currentLimit, 19);
    ASSERT_TRUE(f.RunUntilSettled());
    ASSERT_FALSE(f.moves.passes.empty());
    for (const auto& pass : f.moves.passes) EXPECT_FALSE(pass.player);
    EXPECT_EQ(f.board->consecutiveCascades, 3 + static_cast<int>(f.moves.passes.size()) - 1);
    EXPECT_EQ(f.moves.CountOf("endOfTurn"), 1);
}

TEST_F(ResolutionCycleTest, ChocolateSpreadsAfterAQuietMoveButNotAfterOneThatDestroyedChocolate) {
    // The red row of three is next to a chocolate: it goes with the match, nothing spreads.
    BoardLevelOptions options;
    options.colors = {"Yellow", "Purple", "Orange"};
    const char* board = R"(
        B  G  B  G  B
        R  R  G  R  CH
        G  B  CH B  G
    )";
    f.Load(board, {}, options);
    f.Drag(3, 1, 2, 1);
    ASSERT_TRUE(f.RunUntilSettled());
    EXPECT_EQ(f.moves.CountOf("chocolate"), 0);
    EXPECT_FALSE(f.board->explodedChocolate);

    // Far from the chocolate, one cell of it grows at the end of the move.
    MoveCycleFixture g;
    g.Load(R"(
        R  G  R  G  B
        B  R  B  O  Y
        G  B  O  Y  CH
    )",
           {}, options);
    g.Drag(1, 1, 1, 0);
    ASSERT_TRUE(g.RunUntilSettled());
    EXPECT_EQ(g.moves.CountOf("chocolate"), 1);
    const auto chocolate = std::find(g.moves.log.begin(), g.moves.log.end(), "chocolate");
    const auto endOfTurn = std::find(g.moves.log.begin(), g.moves.log.end(), "endOfTurn");
    EXPECT_LT(endOfTurn, chocolate);
}

} // namespace
} // namespace Tavrel::Tests
