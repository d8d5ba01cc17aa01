#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SceneRun.h"
#include "engine/World.h"
#include "game/common/BoardNotation.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelPicture.h"
#include "tests/support/LevelFiles.h"

namespace Tavrel::Tests {
namespace {

using App::SceneRun;
using App::SceneRunOptions;

// Dragging the red at (2, 3) up onto (2, 2) makes a row of three reds: the goal is met with
// five moves left, which the award turns into special candies.
constexpr const char* kBoard = R"(
    G  B  Y  G  B  Y
    B  Y  G  B  Y  G
    R  R  G  Y  G  B
    Y  G  R  B  Y  G
    G  Y  B  G  B  Y
    B  G  Y  Y  G  B
)";

struct Result {
    std::string outcome;
    int score = 0;
    std::optional<int> stars;
    std::string board;
    double seconds = 0.0;
};

// Plays the winning move; with `tapDuring`, taps the board once the award has begun.
Result Play(bool tapDuring, bool presented) {
    Game::Common::LevelPictureOptions level;
    level.limit = 6;
    level.colors = {"Blue", "Green", "Red", "Yellow"};
    level.goalsJson = ScoreGoalJson(10);
    level.score1 = 500;
    level.score2 = 3000;
    level.score3 = 9000;
    SceneRunOptions options;
    options.levelText = Game::Common::LevelJsonFromPicture(kBoard, {}, level);
    options.seed = 7;
    options.presented = presented;
    SceneRun run(options);
    EXPECT_TRUE(run.RunUntilSettled(10.0));
    run.Drag(2, 3, 2, 2);
    Engine::World& world = run.World();
    if (tapDuring) {
        // Two candies have turned special when the player taps.
        EXPECT_TRUE(world.RunUntil([&] { return run.Board().CurrentlyAwarding(); }, 30.0, world.clock.TargetFrameTime()));
        run.Wait(3.2);
        EXPECT_FALSE(run.Ended());
        const double tapAt = world.clock.time;
        run.Tap(0, 0);
        EXPECT_TRUE(run.Ended()) << "the win popup opens in the frame of the tap";
        EXPECT_GT(world.clock.time - tapAt, 1.0) << "the award ran on, unseen";
        EXPECT_TRUE(world.Presented() == presented);
    }
    EXPECT_TRUE(run.RunUntilSettled(120.0));
    return {run.Outcome(), run.Board().gameState.score, run.Stars(), Game::Common::BoardPicture(run.Board()),
            world.clock.time};
}

// Skipping changes nothing of the outcome: the same score, stars and board as watching it,
// in a drawn game and in a headless one.
TEST(AwardSkipTest, ATapDuringTheAwardSkipsToItsEndWithTheSameScoreStarsAndBoard) {
    for (bool presented : {true, false}) {
        SCOPED_TRACE(presented ? "drawn" : "headless");
        const Result watched = Play(false, presented);
        const Result skipped = Play(true, presented);
        EXPECT_EQ(watched.outcome, "won");
        EXPECT_EQ(skipped.outcome, watched.outcome);
        EXPECT_GT(watched.score, 1000);
        EXPECT_EQ(skipped.score, watched.score);
        EXPECT_EQ(skipped.stars, watched.stars);
        EXPECT_EQ(skipped.board, watched.board);
    }
}

} // namespace
} // namespace Tavrel::Tests
