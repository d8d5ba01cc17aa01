#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/common/GameBoard.h"
#include "game/support/BoosterFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;

bool AnySpecialLeft(const GameBoard& board) {
    return std::any_of(board.tiles.begin(), board.tiles.end(),
                       [&](const auto& tile) { return board.IsSpecialCandy(tile.Get()); });
}

class AwardTest : public ::testing::Test {
protected:
    // The level is won with its whole limit left: the end check starts the award.
    static void WinNow(BoosterFixture& f) { f.boosterScene.CheckEndGame(); }
    static bool RunUntilWinPopup(BoosterFixture& f) {
        return f.world.RunUntil([&f] { return f.boosterScene.winPopups > 0; }, 300.0);
    }
};

TEST_F(AwardTest, EachLeftoverMoveTurnsOneCandyAndTheCounterCountsDown) {
    struct Case {
        int moves;
        std::vector<int> shown;
    };
    const Case cases[] = {{1, {0}}, {5, {4, 3, 2, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        BoosterFixture f;
        BoardLevelOptions options;
        options.limit = c.moves;
        f.Load(kQuiet, {}, options);
        f.boosterEvents.limits.clear();
        const double start = f.world.clock.time;
        WinNow(f);
        EXPECT_TRUE(f.board->CurrentlyAwarding());
        EXPECT_FALSE(f.board->AcceptsInput());
        ASSERT_TRUE(RunUntilWinPopup(f));

        // The notice a second in, the first candy as it closes, then one every half second.
        EXPECT_NEAR(f.boosterScene.awardNoticeTime - start, 1.0, 0.05);
        const auto& awards = f.boosterEvents.awards;
        ASSERT_EQ(static_cast<int>(awards.size()), c.moves);
        for (std::size_t i = 0; i < awards.size(); ++i) {
            EXPECT_NEAR(awards[i].time - start, 2.5 + 0.5 * static_cast<double>(i), 0.05);
            EXPECT_EQ(awards[i].limit, c.moves - static_cast<int>(i));
        }
        EXPECT_EQ(f.boosterEvents.limits, c.shown);
        EXPECT_EQ(f.display.movesShown, 0);
        EXPECT_EQ(f.boosterEvents.Count("BoosterAward"), c.moves);

        // Every special candy went off, the last cascade ended, and 0.7 s later the win popup.
        EXPECT_FALSE(AnySpecialLeft(*f.board));
        ASSERT_FALSE(f.boosterEvents.passTimes.empty());
        EXPECT_NEAR(f.boosterScene.winPopupTime - f.boosterEvents.passTimes.back(), 0.7, 0.05);
        EXPECT_EQ(f.boosterScene.winPopups, 1);
        // The popup reads the score with every award explosion in it: it decides the stars.
        EXPECT_GE(f.boosterScene.winPopupScore, c.moves * 120);
        EXPECT_EQ(f.boosterScene.winPopupScore, f.board->gameState.score);
        // The phase keeps the board closed after the popup opened.
        EXPECT_TRUE(f.board->CurrentlyAwarding());
    }
}

// The draws, replayed on a copy of the world's random source: a cell until it holds a plain
// candy, then 1 in [0, 2) for wrapped, else 1 in [0, 2) again for vertical stripes.
TEST_F(AwardTest, TheCellAndTheKindOfEachAwardedCandyAreDrawnAtRandom) {
    int wrapped = 0;
    int striped = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        BoosterFixture f;
        f.world.random.Seed(seed);
        BoardLevelOptions options;
        options.limit = 5;
        f.Load(kQuiet, {}, options);
        Engine::Random replay = f.world.random;
        WinNow(f);
        ASSERT_TRUE(RunUntilWinPopup(f));
        std::vector<int> converted;
        for (const auto& award : f.boosterEvents.awards) {
            int index = 0;
            do {
                index = replay.Range(0, 25);
            } while (std::find(converted.begin(), converted.end(), index) != converted.end());
            converted.push_back(index);
            EXPECT_EQ(award.x + award.y * 5, index);
            SpecialPieceKind kind = SpecialPieceKind::Wrapped;
            if (replay.Range(0, 2) != 1) {
                kind = replay.Range(0, 2) == 1 ? SpecialPieceKind::VerticalStriped : SpecialPieceKind::HorizontalStriped;
            }
            EXPECT_EQ(award.kind, kind);
            (kind == SpecialPieceKind::Wrapped ? wrapped : striped) += 1;
        }
    }
    EXPECT_GT(wrapped, 0);
    EXPECT_GT(striped, 0);
}

TEST_F(AwardTest, ATimeLevelPaysTwoSecondsACandyWithoutTouchingTheClock) {
    BoosterFixture f;
    BoardLevelOptions options;
    options.limitType = LimitType::Time;
    options.limit = 9;
    f.Load(kQuiet, {}, options);
    const std::string clock = f.display.timeShown;
    WinNow(f);
    ASSERT_TRUE(RunUntilWinPopup(f));
    std::vector<int> before;
    for (const auto& award : f.boosterEvents.awards) before.push_back(award.limit);
    EXPECT_EQ(before, (std::vector<int>{9, 7, 5, 3, 1}));
    EXPECT_EQ(f.board->currentLimit, -1);
    EXPECT_EQ(f.display.timeShown, clock);
    EXPECT_FALSE(AnySpecialLeft(*f.board));
}

TEST_F(AwardTest, AwardedCandiesComeFromAnyPlainCandyWhateverLiesUnderIt) {
    int onElements = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        BoosterFixture f;
        f.world.random.Seed(seed);
        BoardLevelOptions options;
        options.limit = 6;
        f.Load(R"(
            B  G  O  B  G  O
            UB O  B  G  O  B
            B  G  ch B  G  O
            G  O  B  G  O  B
        )", R"(
            . . . . . .
            . H . I . .
            . . . . S1 .
            . . . . . S2
        )", options);
        WinNow(f);
        ASSERT_TRUE(RunUntilWinPopup(f));
        ASSERT_EQ(f.boosterEvents.awards.size(), 6u);
        for (const auto& award : f.boosterEvents.awards) {
            const bool onElement = (award.x == 1 && award.y == 1) || (award.x == 3 && award.y == 1) ||
                                   (award.x == 4 && award.y == 2) || (award.x == 5 && award.y == 3);
            if (onElement) ++onElements;
            EXPECT_TRUE(award.x != 0 || award.y != 1) << "the unbreakable block was converted";
            EXPECT_TRUE(award.x != 2 || award.y != 2) << "the fruit was converted";
        }
        EXPECT_FALSE(AnySpecialLeft(*f.board));
    }
    EXPECT_GT(onElements, 0);
}

TEST_F(AwardTest, ASpecialCandyThatTheChainsCascadeMakesGoesOffToo) {
    BoosterFixture f;
    // The striped candy clears the bottom row; columns 0 and 1 drop one cell and row 2 becomes
    // four yellows, which the cascade turns into a special candy of its own.
    f.Load(R"(
        B  G  O  P  G
        Y  Y  B  O  P
        G  O  Y  Y  B
        R- B  ## ## ##
    )");
    f.board->currentLimit = 0;  // nothing to convert: the chain starts at once
    // As after the level's earlier passes: a cascade of four may make a striped candy.
    f.board->swapDirection = SwapDirection::None;
    f.boosterScene.gameFinished = true;  // the scene ended the level before the award
    f.board->AwardSpecialCandies();
    ASSERT_TRUE(RunUntilWinPopup(f));
    EXPECT_TRUE(f.boosterEvents.awards.empty());
    ASSERT_GE(f.boosterEvents.passes.size(), 2u);
    EXPECT_FALSE(f.boosterEvents.passes[0].created.empty());
    EXPECT_FALSE(AnySpecialLeft(*f.board));
    EXPECT_GE(f.board->gameState.CollectedCandies(CandyColor::Yellow), 4);
    EXPECT_EQ(f.boosterScene.winPopups, 1);
}

TEST_F(AwardTest, ABoardWithoutPlainCandiesGoesStraightToTheExplosions) {
    BoosterFixture f;
    BoardLevelOptions options;
    options.limit = 3;
    f.Load(R"(
        B- UB
        UB G@
    )", {}, options);
    WinNow(f);
    ASSERT_TRUE(RunUntilWinPopup(f));
    EXPECT_TRUE(f.boosterEvents.awards.empty());
    EXPECT_EQ(f.board->currentLimit, 3);
    EXPECT_FALSE(AnySpecialLeft(*f.board));
    EXPECT_GT(f.boosterScene.winPopupScore, 0);
}

} // namespace
} // namespace Tavrel::Tests
