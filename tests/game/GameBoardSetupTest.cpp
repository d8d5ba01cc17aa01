/*
 * Covers how a board is built from a level, how single pieces are drawn and how the limit runs
 * down. Positions, pieces and elements are read back from the board's lists, which hold a cell at
 * x + y * width, while the fixture's display and scene record what the board tells them. Draws are
 * random, so the tests either choose colours and neighbours that leave one possible answer or
 * repeat the draw on a copy of the generator. The clock tests move the world's time by hand, after
 * StartGame or Continue has set the clock going.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/JsonLoadError.h"
#include "core/ObjectPool.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/TilePool.h"
#include "game/support/BoardFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
using Engine::Vec2;

// Columns spread evenly around x = 0 and rows around centerY, with row 0 on top. For four columns
// of 0.5 the first is at (0 - 1.5) * 0.5 = -0.75; for three rows of 2 around 1 the top one is at 1
// + 1 * 2 = 3.
TEST(GameBoardLayout, CellsAreCentredOnTheVerticalAxisAndOnTheBoardCentreHeight) {
    struct Case {
        const char* name;
        const char* cells;
        float cellSize;
        float centerY;
        std::vector<Vec2> positions; // every cell, row by row
    } cases[] = {
        {"odd width", "R G B\nY O P", 1.0f, 0.0f, {{-1, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-1, -0.5f}, {0, -0.5f}, {1, -0.5f}}},
        {"even width", "R G B Y", 0.5f, 2.0f, {{-0.75f, 2}, {-0.25f, 2}, {0.25f, 2}, {0.75f, 2}}},
        {"one cell", "R", 0.8f, -3.0f, {{0, -3}}},
        {"three rows", "R\nG\nB", 2.0f, 1.0f, {{0, 3}, {0, 1}, {0, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f(c.cellSize);
        f.boardCenter->transform.localPosition = {5.0f, c.centerY}; // its x is not used
        f.Load(c.cells);
        EXPECT_FLOAT_EQ(f.board->tileW, c.cellSize);
        EXPECT_FLOAT_EQ(f.board->tileH, c.cellSize);
        ASSERT_EQ(f.board->tilePositions.size(), c.positions.size());
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_FLOAT_EQ(f.board->tilePositions[i].x, c.positions[i].x) << "cell " << i;
            EXPECT_FLOAT_EQ(f.board->tilePositions[i].y, c.positions[i].y) << "cell " << i;
            const Vec2 piece = f.board->tiles[i]->transform.Position();
            EXPECT_FLOAT_EQ(piece.x, c.positions[i].x) << "cell " << i;
            EXPECT_FLOAT_EQ(piece.y, c.positions[i].y) << "cell " << i;
        }
    }
}

// A hole gets no background, while an empty cell like (0, 1) does. GetTile answers null for a hole
// and for a cell off the board alike.
TEST(GameBoardLayout, HolesGetNothingAndOtherCellsAlternateBackgrounds) {
    BoardFixture f;
    f.Load(R"(
        R  ## B
        .. G  ##
    )");
    EXPECT_EQ(f.Picture(), BoardFixture::Normalize("R ## B\n.. G ##"));
    // Dark where x + y is even: (0,0), (2,0), (1,1); light at (0,1).
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->darkBgTilePool), 3);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->lightBgTilePool), 1);
    EXPECT_EQ(f.board->GetTile(1, 0), nullptr);
    EXPECT_EQ(f.board->GetTile(3, 0), nullptr);
    EXPECT_EQ(f.board->GetTile(0, -1), nullptr);
}

TEST(GameBoardLayout, ReloadingGivesEveryPieceBackAndABoardOfHolesKeepsTheCellSize) {
    BoardFixture f(0.7f);
    f.Load("## ##");
    // A board of holes sets no cell size: it is still 0 here, and further down the 0.7 of the
    // board before survives.
    EXPECT_EQ(f.board->tileW, 0.0f);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->darkBgTilePool), 0);

    f.Load("R R\nR R");
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->redCandyPool), 4);
    f.Load("## ##\n## ##");
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->redCandyPool), 0);
    EXPECT_EQ(BoardFixture::ActiveCopies(f.tilePool->darkBgTilePool), 0);
    EXPECT_FLOAT_EQ(f.board->tileW, 0.7f);
    EXPECT_FLOAT_EQ(f.board->tileH, 0.7f);
}

TEST(GameBoardLayout, ElementsLieUnderThePieceExceptIce) {
    BoardFixture f;
    f.Load("R G\nB ##", "H I\nS2 .");
    EXPECT_EQ(f.ElementsPicture(), BoardFixture::Normalize("H I\nS2 ."));
    const auto order = [](const Engine::GameObject* o) { return o->GetComponent<Engine::Renderer>()->sortingOrder; };
    ASSERT_TRUE(f.board->honeys[0]);
    ASSERT_TRUE(f.board->ices[1]);
    ASSERT_TRUE(f.board->syrups2[2]);
    EXPECT_EQ(order(f.board->honeys[0].Get()), -1);
    EXPECT_EQ(order(f.board->ices[1].Get()), 1);
    EXPECT_EQ(order(f.board->syrups2[2].Get()), -1);
    EXPECT_FALSE(f.board->ices[0] || f.board->honeys[1] || f.board->syrups1[2] || f.board->honeys[3]);
    // Each list keeps a slot for every cell, with null where its element is missing, so one index
    // works for all four lists and for the tiles. The hole at index 3 has its slot too: 2 * 2 = 4.
    for (const auto* list : {&f.board->honeys, &f.board->ices, &f.board->syrups1, &f.board->syrups2}) {
        EXPECT_EQ(list->size(), 4u);
    }
}

TEST(GameBoardLevel, ResetTellsTheDisplayAndCountsFruitStillToCome) {
    BoardFixture f;
    BoardLevelOptions options;
    options.id = 7;
    options.limit = 33;
    options.goalsJson = R"([
        {"$type": "Tavrel.Game.Common.CollectCollectableGoal", "collectableType": "Cherry", "amount": 2},
        {"$type": "Tavrel.Game.Common.CollectCollectableGoal", "collectableType": "Cherry", "amount": 1},
        {"$type": "Tavrel.Game.Common.ReachScoreGoal", "score": 100}
    ])";
    f.Load("R ch G", {}, options);
    // The goals ask for 2 + 1 = 3 cherries and one already stands on the board, so two are still
    // to come. The score goal adds no fruit.
    EXPECT_EQ(f.board->eligibleCollectables, (std::vector{CollectableType::Cherry, CollectableType::Cherry}));
    EXPECT_EQ(f.board->currentLimit, 33);
    EXPECT_EQ(f.display.movesShown, 33);
    EXPECT_EQ(f.display.goalsShown, 3);
    EXPECT_EQ(f.display.stars[2], 3000);
    EXPECT_EQ(f.display.score, 0);
    EXPECT_EQ(f.display.progress, 0);
    EXPECT_EQ(f.scene.background, 7);
}

TEST(GameBoardLevel, AMissingLevelThrowsAndLeavesTheBoardAsItWas) {
    BoardFixture f;
    f.Load("R G B");
    f.scene.selectedLevel = 99;
    // The level must be read before the old pieces are given back, or a failed load would leave a
    // damaged board.
    EXPECT_THROW(f.board->ResetLevelData(), Core::JsonLoadError);
    EXPECT_EQ(f.Picture(), "R G B");
}

TEST(GameBoardTiles, ANewCandyNeverCompletesALineWithTwoEqualNeighbours) {
    BoardFixture f;
    BoardLevelOptions options;
    options.colors = {"Red", "Blue", "Green"};
    // The reds on the left and the blues above and on the right rule out both colours for (2, 2),
    // so green is the one left. Thirty draws make a pass by luck next to impossible.
    f.Load(R"(
        .. .. B  .. ..
        .. .. B  .. ..
        R  R  .. B  B
        .. .. .. .. ..
    )", {}, options);
    for (int i = 0; i < 30; ++i) {
        Engine::GameObject* tile = f.board->CreateTile(2, 2, false);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetComponent<Candy>()->color, CandyColor::Green);
        EXPECT_EQ(tile->GetComponent<Tile>()->x, 2);
        EXPECT_EQ(tile->GetComponent<Tile>()->y, 2);
        tile->SetActive(false);
    }
}

TEST(GameBoardTiles, DrawnCandiesAvoidLinesWhileTheBoardIsBuilt) {
    struct Case {
        const char* name;
        std::vector<std::string> colors;
        const char* cells;
        const char* expected;
    } cases[] = {
        {"the pair on the left is seen", {"Red", "Blue"}, "R R ??", "R R B"},
        {"the pair above is seen", {"Red", "Blue"}, "B\nB\n??", "B\nB\nR"},
        {"striped and wrapped candies count", {"Red", "Blue"}, "R- R@ ??", "R- R@ B"},
        {"with every colour excluded any level colour will do", {"Red"}, "R R ??", "R R R"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        BoardLevelOptions options;
        options.colors = c.colors;
        f.Load(c.cells, {}, options);
        EXPECT_EQ(f.Picture(), BoardFixture::Normalize(c.expected));
    }
}

// Half of the limit of 40 is 20: with 21 or 25 moves left the range is 20, with 20 or 10 left it
// is 10. A draw up to and including the chance gives fruit, so the same chance brings fruit more
// often late in the level.
TEST(GameBoardTiles, FruitIsDrawnFromAWiderRangeInTheFirstHalfOfTheLimit) {
    struct Case {
        int movesLeft;
        int range;
        int chance;
    } cases[] = {{25, 20, 3}, {20, 10, 3}, {21, 20, 0}, {10, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("moves left " + std::to_string(c.movesLeft) + ", chance " + std::to_string(c.chance));
        BoardFixture f;
        BoardLevelOptions options;
        options.limit = 40;
        options.collectableChance = c.chance;
        f.Load(".. .. ..", {}, options);
        f.board->currentLimit = c.movesLeft;
        int fruits = 0;
        for (int i = 0; i < 200; ++i) {
            // A spawned fruit is taken out of this list, so it is filled again for each draw;
            // otherwise fruit would run out after two.
            f.board->eligibleCollectables = {CollectableType::Cherry, CollectableType::Watermelon};
            // The copied generator draws the same number the board is about to, without moving the
            // board's own generator on. This holds only while the fruit draw is the first one
            // CreateTile makes.
            Engine::Random probe = f.world.random;
            const bool expectFruit = probe.Range(0, c.range) <= c.chance;
            Engine::GameObject* tile = f.board->CreateTile(1, 0, true);
            ASSERT_NE(tile, nullptr);
            const bool fruit = tile->GetComponent<Collectable>() != nullptr;
            EXPECT_EQ(fruit, expectFruit) << "draw " << i;
            if (fruit) {
                ++fruits;
                EXPECT_EQ(f.board->eligibleCollectables.size(), 1u);
            }
            tile->SetActive(false);
        }
        EXPECT_GT(fruits, 0); // a draw of 0 spawns fruit even at chance 0
    }
}

TEST(GameBoardTiles, TheClassificationTellsPlainCandiesFromSpecialOnes) {
    BoardFixture f;
    f.Load("R R- R| R@ ** MM CH UB ch");
    // The two answers aren't opposites: blocks and fruit are neither, so a piece that isn't normal
    // must not be taken for a special one.
    const bool normal[] = {true, false, false, false, false, false, false, false, false};
    const bool special[] = {false, true, true, true, true, false, false, false, false};
    for (int x = 0; x < 9; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(f.board->IsNormalCandy(f.At(x, 0)), normal[x]);
        EXPECT_EQ(f.board->IsSpecialCandy(f.At(x, 0)), special[x]);
    }
    EXPECT_FALSE(f.board->IsNormalCandy(nullptr));
}

TEST(GameBoardTiles, SetTileIgnoresCellsOutsideTheBoard) {
    BoardFixture f;
    f.Load("R G");
    Engine::GameObject* red = f.At(0, 0);
    f.board->SetTile(red, 2, 0);
    f.board->SetTile(red, 0, -1);
    f.board->SetTile(nullptr, 1, 0);
    EXPECT_EQ(f.Picture(), "R ..");
    EXPECT_EQ(red->GetComponent<Tile>()->x, 0);
}

class GameBoardLimitTest : public ::testing::Test {
protected:
    BoardFixture f;
    void LoadTime(int seconds) {
        BoardLevelOptions options;
        options.limitType = LimitType::Time;
        options.limit = seconds;
        f.Load("R G B", {}, options);
    }
};

TEST_F(GameBoardLimitTest, TheFirstSecondGoesAtOnceAndTheEndIsCheckedOneSecondAfterZero) {
    LoadTime(90);
    EXPECT_EQ(f.display.limitType, LimitType::Time);
    f.board->StartGame();
    EXPECT_EQ(f.display.timeShown, "01:29");
    f.world.Step(1.0f);
    EXPECT_EQ(f.display.timeShown, "01:28");
    f.board->EndGame(); // reloading alone would leave this clock running

    LoadTime(2);
    f.board->StartGame();
    // Of the 2 seconds one goes at the start and one at 1.0; the display then shows 00:00 for
    // another second before the end is checked at 2.0. The player thus gets the full two seconds.
    const double start = f.world.clock.time;
    EXPECT_EQ(f.display.timeShown, "00:01");
    f.world.Step(1.0f);
    EXPECT_EQ(f.display.timeShown, "00:00");
    EXPECT_EQ(f.scene.checkEndGameCalls, 0);
    f.world.RunUntilIdle();
    EXPECT_EQ(f.scene.checkEndGameCalls, 1);
    EXPECT_DOUBLE_EQ(f.scene.lastCheckEndGameTime - start, 2.0);
}

// Hours are dropped: 3661 seconds show as 01:01. Red goes by the total and not by the seconds
// shown, which is why 61 and 600 stay plain although their seconds part is below 20.
TEST_F(GameBoardLimitTest, TimeShowsMinutesAndSecondsAndTurnsRedAtTwentySeconds) {
    LoadTime(100);
    struct Case {
        int seconds;
        const char* text;
        bool red;
    } cases[] = {{61, "01:01", false}, {21, "00:21", false}, {20, "00:20", true},
                 {3661, "01:01", false}, {0, "00:00", true}, {600, "10:00", false}};
    for (const Case& c : cases) {
        f.board->currentLimit = c.seconds;
        f.board->UpdateLimitText();
        EXPECT_EQ(f.display.timeShown, c.text) << c.seconds;
        EXPECT_EQ(f.display.timeRed, c.red) << c.seconds;
    }
}

// The kind of level decides between five moves and fifteen seconds. In a time level the restarted
// clock takes its first second at once, just as at the start.
TEST_F(GameBoardLimitTest, ContinueGivesTheConfiguredExtraAndRestartsTheClock) {
    f.Load("R G B");
    f.board->currentLimit = 0;
    f.board->Continue();
    EXPECT_EQ(f.board->currentLimit, 5);
    EXPECT_EQ(f.display.movesShown, 5);

    LoadTime(3);
    f.board->currentLimit = 0;
    f.board->Continue();
    EXPECT_EQ(f.display.timeShown, "00:14"); // 15 bought, the first second already running
    f.world.RunUntilIdle();
    EXPECT_EQ(f.board->currentLimit, 0);
    EXPECT_EQ(f.scene.checkEndGameCalls, 1);
}

TEST_F(GameBoardLimitTest, EndGameStopsTheClock) {
    LoadTime(30);
    f.board->StartGame();
    f.world.Step(1.0f);
    f.board->EndGame();
    // A clock still running would count down to 0 here and call the end check. 28 is 30 less the
    // second taken at the start and the one stepped.
    f.world.RunUntilIdle();
    EXPECT_EQ(f.board->currentLimit, 28);
    EXPECT_EQ(f.scene.checkEndGameCalls, 0);
}

TEST_F(GameBoardLimitTest, AMovesLevelHasNoClock) {
    f.Load("R G B");
    f.board->StartGame();
    f.world.RunUntilIdle();
    EXPECT_EQ(f.board->currentLimit, 20);
    EXPECT_EQ(f.scene.checkEndGameCalls, 0);
}

} // namespace
} // namespace Tavrel::Tests
