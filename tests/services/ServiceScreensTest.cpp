// The screens of the wheel and of the local platform as a player sees them, saved as pictures
// for a look by eye (M3_SCREENSHOT_DIR picks the folder).
#include <gtest/gtest.h>

#include "engine/UIText.h"
#include "game/popups/FortuneWheelManager.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/RewardedPopup.h"
#include "services/AdCard.h"
#include "services/GameServicesScreens.h"
#include "services/PurchaseSheet.h"
#include "support/ServicesFixture.h"

namespace Tavrel::Tests {
namespace {

using Game::Popups::FortuneWheelManager;
using Game::Popups::RewardedPopup;

// The pictures are saved but not compared with anything, so the test fails only when a popup is
// missing or a call breaks.
TEST_F(ServicesTest, EveryScreenDrawsAsAPicture) {
    GameRun run(Profile());
    auto* wheel = run.Open<FortuneWheelManager>(Game::Popups::kSpinWheelPath);
    ASSERT_NE(wheel, nullptr);
    // Lets the opening of the popup finish, so the picture shows the wheel in place.
    run.RunFor(0.6f);
    run.Save("services_wheel_rest.png");
    wheel->TurnWheel();
    run.RunFor(1.5f);
    run.Save("services_wheel_spinning.png");
    // With the 1.5 s above this makes 4.7 s, past the four seconds of turning and the half second
    // before the reward.
    run.RunFor(3.2f);
    auto* reward = run.Top<RewardedPopup>();
    ASSERT_NE(reward, nullptr);
    run.RunFor(0.6f);
    run.Save("services_reward.png");
    reward->Close();
    run.RunFor(0.6f);

    // The ads need this before Show, as the service has no video ready until it is initialised.
    run.providers.ads->Initialize("test", true);
    run.providers.ads->Show(Core::IAdsService::kRewardedPlacement);
    run.RunFor(1.2f);
    run.Save("services_ad_rewarded.png");
    run.Find<Services::AdCard>()->OnCloseButtonPressed();
    // A step after each close lets the old card go, so that Find below meets the new one.
    run.world.Step(GameRun::dt);
    run.providers.ads->Show(Core::IAdsService::kInterstitialPlacement);
    run.RunFor(0.5f);
    run.Save("services_ad_interstitial.png");
    // 5.5 s into the interstitial, so this picture shows its end state and the one before it the
    // start.
    run.RunFor(5.0f);
    run.Save("services_ad_interstitial_end.png");
    run.Find<Services::AdCard>()->OnCloseButtonPressed();
    run.world.Step(GameRun::dt);

    run.Manager().iapManager->StartPurchase("coins500");
    run.world.Step(GameRun::dt);
    run.Save("services_purchase_sheet.png");
    // Cancelled and not confirmed, so the sheet leaves without a purchase.
    run.Find<Services::PurchaseSheet>()->OnCancelButtonPressed();
    run.world.Step(GameRun::dt);

    // One full unlock and one score are reported first, so both screens have something to show.
    run.providers.gameServices->ReportProgress("achievement_level_10", 100.0, {});
    run.providers.gameServices->ReportScore(12, "leaderboard_levels", {});
    run.providers.gameServices->ShowAchievementsUI();
    run.world.Step(GameRun::dt);
    run.Save("services_achievements.png");
    run.Find<Services::AchievementsScreen>()->OnCloseButtonPressed();
    run.world.Step(GameRun::dt);
    run.providers.gameServices->ShowLeaderboardUI();
    run.world.Step(GameRun::dt);
    run.Save("services_leaderboard.png");
}

} // namespace
} // namespace Tavrel::Tests
