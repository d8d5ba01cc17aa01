/*
 * Plays wins and ends of levels against the local platform and checks what it records, shows and
 * keeps. SceneOf gives a GameScene that can be called directly, and Win sends the two reports of a
 * won level through it to the game services provider. Unlocks and scores are kept with the
 * profile, so a second GameRun on the same profile sees them. The interstitial test follows
 * adCounter, which lives on the BackgroundMusic instance and not on the scene.
 */
#include <gtest/gtest.h>

#include "core/BackgroundMusic.h"
#include "engine/Input.h"
#include "engine/UIText.h"
#include "game/common/GameServicesScript.h"
#include "game/scenes/GameScene.h"
#include "services/AdCard.h"
#include "services/GameServicesScreens.h"
#include "support/ServicesFixture.h"

namespace Tavrel::Tests {
namespace {

using Game::Scenes::GameScene;

// The game scene's calls to the platform, made on a game scene that is not playing.
class GameServicesTest : public ServicesTest {
protected:
    static GameScene& SceneOf(GameRun& run) {
        Engine::GameObject* object = run.world.CreateObject("GameSceneCalls");
        // Switched off before the component is added, so the scene is never attached to an active
        // object.
        object->SetActive(false);
        auto* scene = object->AddComponent<GameScene>();
        scene->achievementIds = Content::BuildGameServicesIds().achievements;
        scene->leaderboardId = Content::BuildGameServicesIds().leaderboard;
        return *scene;
    }
    static void Win(GameScene& scene, int level) {
        // The unlock goes first, and the expected report list below depends on this order.
        scene.Unlock_Acheievemnt(level);
        scene.AddLeaderBoardScore(level);
    }
};

TEST_F(GameServicesTest, ThePlayerIsSignedInWhenTheGameStarts) {
    GameRun run(Profile());
    // The test itself makes no sign-in call; building the GameRun has to be enough.
    EXPECT_TRUE(run.providers.gameServices->IsAuthenticated());
    EXPECT_NE(Game::Common::gameServicesScript::Instance(), nullptr);
}

TEST_F(GameServicesTest, WinsReportUnlocksEveryTimeAndTheLevelAsScore) {
    GameRun run(Profile());
    GameScene& scene = SceneOf(run);
    Win(scene, 10);
    Win(scene, 10);
    Win(scene, 5);
    // Level 10 has an achievement and is reported on both wins, while level 5 has none and sends
    // only its score.
    const std::vector<std::string> expected = {
        "achievement achievement_level_10", "score leaderboard_levels 10",
        "achievement achievement_level_10", "score leaderboard_levels 10",
        "score leaderboard_levels 5",
    };
    EXPECT_EQ(run.providers.gameServices->Reports(), expected);
    EXPECT_TRUE(run.providers.gameServices->UnlockedOn("achievement_level_10").has_value());
    EXPECT_FALSE(run.providers.gameServices->UnlockedOn("achievement_level_21").has_value());
    EXPECT_EQ(run.providers.gameServices->BestScore("leaderboard_levels"), 10);  // the platform keeps the best
}

TEST_F(GameServicesTest, UnlocksAndTheBestScoreOutliveTheRunAndShowOnTheScreens) {
    {
        GameRun run(Profile());
        Win(SceneOf(run), 21);
    }
    GameRun run(Profile());
    EXPECT_EQ(run.providers.gameServices->BestScore("leaderboard_levels"), 21);
    run.providers.gameServices->ShowAchievementsUI();
    run.world.Step(GameRun::dt);
    auto* screen = run.Find<Services::AchievementsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->rows.size(), 5u);
    // rfind with position 0 tests only the start of the text, since what follows the word is not
    // fixed here.
    EXPECT_EQ(screen->rows[1]->stateText->text.rfind("Unlocked ", 0), 0u);
    EXPECT_EQ(screen->rows[0]->stateText->text, "Locked");
    EXPECT_EQ(screen->summaryText->text, "1 of 5 unlocked");
    // The back key closes the platform's screen and never reaches the scene.
    run.world.input.QueueBackKey();
    run.world.Step(GameRun::dt);
    run.world.Step(GameRun::dt);
    EXPECT_EQ(run.Find<Services::AchievementsScreen>(), nullptr);
    EXPECT_EQ(run.scene->backKeysWithoutPopup, 0);

    run.providers.gameServices->ShowLeaderboardUI();
    run.world.Step(GameRun::dt);
    auto* board = run.Find<Services::LeaderboardScreen>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->scoreText->text, "21");
    run.Tap(GameRun::Widget(*board->gameObject, "Panel/CloseButton"));
    EXPECT_EQ(run.Find<Services::LeaderboardScreen>(), nullptr);
}

// The interstitial rule with the local ads provider: never more than one end-of-level popup
// in a row without a video while one is always ready; none at all while none ever is.
TEST_F(GameServicesTest, InterstitialsFollowTheRuleWithTheLocalProvider) {
    GameRun run(Profile());
    run.providers.ads->Initialize("match3", true);
    GameScene& scene = SceneOf(run);
    auto* music = Core::BackgroundMusic::Instance(run.world);
    ASSERT_NE(music, nullptr);
    int withoutVideo = 0, longestRun = 0, shown = 0;
    for (int level = 0; level < 30; ++level) {
        const int before = run.providers.ads->ShownCount();
        scene.ShowAd();
        // The count is compared right after ShowAd, so a video counts only if it starts within the
        // call.
        if (run.providers.ads->ShownCount() > before) {
            ++shown;
            withoutVideo = 0;
            EXPECT_EQ(music->adCounter, 0);
            run.world.Step(2.1f);  // the interstitial may be skipped after two seconds
            run.Find<Services::AdCard>()->OnCloseButtonPressed();
            // The card is closed and the world stepped before the next ShowAd, so no old card is
            // on screen when the rule is applied again.
            run.world.Step(GameRun::dt);
        } else {
            longestRun = std::max(longestRun, ++withoutVideo);
        }
    }
    EXPECT_LE(longestRun, 1);
    // At worst each video follows one call without, so 30 calls give at least 15 videos.
    EXPECT_GE(shown, 15);

    run.providers.ads->SetFill(Services::AdFill::NeverReady);
    // The loop above may have ended on a call without a video and left the counter at 1; from
    // zero, ten misses must give exactly 10.
    music->adCounter = 0;
    for (int level = 0; level < 10; ++level) scene.ShowAd();
    EXPECT_EQ(music->adCounter, 10);
    EXPECT_EQ(run.providers.ads->ShownCount(), shown);
}

} // namespace
} // namespace Tavrel::Tests
