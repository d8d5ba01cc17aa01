/*
 * Checks that a rewarded video pays 25 coins once when it is watched to the end and nothing
 * otherwise, for both ad networks. MakeButton puts a RewardedAdButton on the run's canvas, a test
 * asks it for a video, and WatchAndClose plays the AdCard and closes it. The first network must be
 * initialised before it has a video; the second needs a cached one and reports through events,
 * which AdNetworkSetup turns into log lines. The last test fires these events by hand to check
 * each line.
 */
#include <gtest/gtest.h>

#include "engine/UIFactory.h"
#include "engine/Input.h"
#include "engine/UIText.h"
#include "game/popups/AlertPopup.h"
#include "game/scenes/AdNetworkSetup.h"
#include "game/scenes/RewardedAdButton.h"
#include "services/AdCard.h"
#include "support/ServicesFixture.h"

namespace Tavrel::Tests {
namespace {

using Game::Popups::AlertPopup;
using Game::Scenes::AdNetworkSetup;
using Game::Scenes::RewardedAdButton;

class RewardedVideoTest : public ServicesTest {
protected:
    RewardedAdButton* MakeButton(GameRun& run) {
        Engine::GameObject* holder = Engine::UIFactory::CreateElement(run.canvas->gameObject, "VideoHolder", {10, 10});
        auto* button = holder->AddComponent<RewardedAdButton>();
        // The visible button is a child of the holder that carries the component, so hiding it
        // leaves the component active and able to show it again.
        button->button = Engine::UIFactory::CreateElement(holder, "VideoButton", {200, 200});
        // One step lets the component set the visibility of its button, which tests read right
        // after this call.
        run.world.Step(GameRun::dt);
        return button;
    }
    // Plays the card on screen for `seconds`, then presses its close button.
    static void WatchAndClose(GameRun& run, float seconds) {
        auto* card = run.Find<Services::AdCard>();
        // A failed ASSERT leaves only this helper, and the calling test goes on with its own
        // checks.
        ASSERT_NE(card, nullptr);
        run.RunFor(seconds);
        // The close button has to be there even when the video is not over, as the early close at
        // 3 seconds needs it.
        ASSERT_TRUE(card->closeButton->ActiveSelf());
        run.Tap(*card->closeButton);
        run.RunFor(0.2f);
        EXPECT_EQ(run.Find<Services::AdCard>(), nullptr);
    }
};

TEST_F(RewardedVideoTest, AVideoWatchedToTheEndPaysOnceWithTheRewardAlert) {
    GameRun run(Profile());
    run.providers.ads->Initialize("match3", true);
    RewardedAdButton* button = MakeButton(run);
    EXPECT_TRUE(button->button->ActiveSelf());
    button->ShowRewardedAd();
    // At 5.1 s the video counts as watched, while closing at 3 s in the next test does not.
    WatchAndClose(run, 5.1f);
    EXPECT_EQ(run.Coins(), 325);
    auto* alert = run.Top<AlertPopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleText->text, "Reward");
    EXPECT_EQ(alert->rewardedCountText->text, "+25");
    run.RunFor(3.0f);
    // Checked again three seconds later, so a reward paid twice would show as 350.
    EXPECT_EQ(run.Coins(), 325);
}

TEST_F(RewardedVideoTest, AVideoClosedEarlyPaysNothingAndShowsNothing) {
    GameRun run(Profile());
    run.providers.ads->Initialize("match3", true);
    RewardedAdButton* button = MakeButton(run);
    button->ShowRewardedAd();
    WatchAndClose(run, 3.0f);
    EXPECT_EQ(run.Coins(), 300);
    // A video closed early must leave no alert either, as an open popup would tell the player of a
    // reward.
    EXPECT_FALSE(run.scene->HasOpenPopups());
    // The back key closes it early too, and never reaches the map below.
    button->ShowRewardedAd();
    run.RunFor(1.0f);
    run.world.input.QueueBackKey();
    run.RunFor(0.2f);
    EXPECT_EQ(run.Find<Services::AdCard>(), nullptr);
    // The scene counts back keys that reach it with no popup open; zero means the card took the
    // key.
    EXPECT_EQ(run.scene->backKeysWithoutPopup, 0);
    EXPECT_EQ(run.Coins(), 300);
}

TEST_F(RewardedVideoTest, WithoutAReadyVideoTheButtonHidesAndPressingDoesNothing) {
    Services::LocalProviderSettings settings = GameRun::Defaults();
    // Set before the GameRun is built, because the settings are handed to its constructor.
    settings.ads.fill = Services::AdFill::NeverReady;
    GameRun run(Profile(), settings);
    run.providers.ads->Initialize("match3", true);
    RewardedAdButton* button = MakeButton(run);
    EXPECT_FALSE(button->button->ActiveSelf());
    // Called directly although the button is hidden, so the method has to check for a ready video
    // itself.
    button->ShowRewardedAd();
    run.RunFor(0.5f);
    EXPECT_EQ(run.Find<Services::AdCard>(), nullptr);
    EXPECT_EQ(run.Coins(), 300);
}

TEST_F(RewardedVideoTest, TheFillModelMakesAVideoReadyAMomentAfterThePreviousOne) {
    Services::LocalProviderSettings settings = GameRun::Defaults();
    settings.ads.fill = Services::AdFill::Model;
    GameRun run(Profile(), settings);
    auto& ads = *run.providers.ads;
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));  // not initialised
    ads.Initialize("match3", true);
    // Initialising only starts the wait: the first video is ready after firstFillSeconds.
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    run.RunFor(settings.ads.firstFillSeconds + 0.1f);
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));
    // Asked while a rewarded video is ready, so the answer depends on the placement name and not
    // just on the time passed.
    EXPECT_FALSE(ads.IsReady("banner"));
    // Starts as Failed, so Finished can come only from the callback.
    Core::ShowResult result = Core::ShowResult::Failed;
    ads.Show("rewardedVideo", {[&result](Core::ShowResult r) { result = r; }});
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));  // one at a time
    run.RunFor(5.1f);
    run.Find<Services::AdCard>()->OnCloseButtonPressed();
    // No step lies between closing and this check, so the callback has to run within the close
    // call.
    EXPECT_EQ(result, Core::ShowResult::Finished);
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    // Counted from the close of the card; the tenth of a second puts the check past the refill
    // time.
    run.RunFor(settings.ads.refillSeconds + 0.1f);
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));
}

TEST_F(RewardedVideoTest, TheSecondNetworkPaysOnlyAVideoTheMapAskedFor) {
    GameRun run(Profile());
    // Made before the first event is fired, because the expected log starts with the caching of
    // the video.
    auto* setup = run.world.CreateObject("AdNetworkSetup")->AddComponent<AdNetworkSetup>();
    RewardedAdButton* button = MakeButton(run);
    auto& network = *run.providers.secondAdNetwork;
    button->ShowRewardedAdSecondNetwork();
    // A request without a cached video must leave the flag down, or a later completion could pay
    // without a video shown for it.
    EXPECT_FALSE(button->canGiveReward);  // nothing cached yet
    network.CacheRewardedVideo(Core::ISecondAdNetwork::kDefaultLocation);
    run.RunFor(2.1f);
    button->ShowRewardedAdSecondNetwork();
    EXPECT_TRUE(button->canGiveReward);
    WatchAndClose(run, 5.1f);
    // The completion event carries the network's own amount of 1, as its log line shows, but the
    // player gets the 25 coins of the game.
    EXPECT_EQ(run.Coins(), 325);
    // The flag goes down with the payment, so one request pays for one completion.
    EXPECT_FALSE(button->canGiveReward);
    ASSERT_NE(run.Top<AlertPopup>(), nullptr);
    EXPECT_EQ(run.Top<AlertPopup>()->titleText->text, "Reward");
    // The whole list is compared, so the order counts: the question whether to display comes
    // before the display, and the completion before the close. The failed first request adds no
    // line.
    const std::vector<std::string> expected = {
        "didCacheRewardedVideo: Default",
        "shouldDisplayRewardedVideo @Default : True",
        "willDisplayVideo: Default",
        "didDisplayRewardedVideo: Default",
        "didCompleteRewardedVideo: reward 1 at location Default",
        "didCloseRewardedVideo: Default",
        "didDismissRewardedVideo: Default",
    };
    EXPECT_EQ(setup->logLines, expected);
    // A completion nobody asked for is ignored, not even logged.
    const std::size_t lines = setup->logLines.size();
    network.Events().didCompleteRewardedVideo.Invoke("Default", 1);
    EXPECT_EQ(run.Coins(), 325);
    EXPECT_EQ(setup->logLines.size(), lines);
}

TEST(AdNetworkSetupLog, EveryEventWritesItsLineAndTheQuestionsGetTheirFlags) {
    Engine::World world;
    Engine::World::Scope scope(world);
    // The interface is used as the network itself, so the events fired here by hand are the only
    // ones.
    auto network = std::make_shared<Core::ISecondAdNetwork>();
    // Registered before the setup component is added, so the component can find the network when
    // it starts to listen.
    Core::ServiceRegistry::Of(world).SetSecondAdNetwork(network);
    auto* setup = world.CreateObject("AdNetworkSetup")->AddComponent<AdNetworkSetup>();
    // This makes the answer to shouldDisplayMoreApps false, the one case in the table that must
    // change the flag.
    setup->showMoreApps = false;
    auto& e = network->Events();
    const std::string at = "Default";
    bool answer = true;
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { e.didInitialize.Invoke(true); }, "didInitialize: True"},
        {[&] { e.didFailToLoadInterstitial.Invoke(at, Core::AdError::NoAdFound); }, "didFailToLoadInterstitial: NoAdFound at location Default"},
        {[&] { e.didDismissInterstitial.Invoke(at); }, "didDismissInterstitial: Default"},
        {[&] { e.didCloseInterstitial.Invoke(at); }, "didCloseInterstitial: Default"},
        {[&] { e.didClickInterstitial.Invoke(at); }, "didClickInterstitial: Default"},
        {[&] { e.didCacheInterstitial.Invoke(at); }, "didCacheInterstitial: Default"},
        {[&] { e.shouldDisplayInterstitial.Invoke(at, answer); }, "shouldDisplayInterstitial @Default : True"},
        {[&] { e.didDisplayInterstitial.Invoke(at); }, "didDisplayInterstitial: Default"},
        {[&] { e.didFailToLoadMoreApps.Invoke(at, Core::AdError::Internet); }, "didFailToLoadMoreApps: Internet at location: Default"},
        {[&] { e.didDismissMoreApps.Invoke(at); }, "didDismissMoreApps at location: Default"},
        {[&] { e.didCloseMoreApps.Invoke(at); }, "didCloseMoreApps at location: Default"},
        {[&] { e.didClickMoreApps.Invoke(at); }, "didClickMoreApps at location: Default"},
        {[&] { e.didCacheMoreApps.Invoke(at); }, "didCacheMoreApps at location: Default"},
        {[&] { e.shouldDisplayMoreApps.Invoke(at, answer); }, "shouldDisplayMoreApps at location: Default: False"},
        {[&] { e.didDisplayMoreApps.Invoke(at); }, "didDisplayMoreApps: Default"},
        {[&] { e.didFailToRecordClick.Invoke(at, Core::ClickError::UriInvalid); }, "didFailToRecordClick: UriInvalid at location: Default"},
        {[&] { e.didFailToLoadRewardedVideo.Invoke(at, Core::AdError::Internal); }, "didFailToLoadRewardedVideo: Internal at location Default"},
        {[&] { e.didDismissRewardedVideo.Invoke(at); }, "didDismissRewardedVideo: Default"},
        {[&] { e.didCloseRewardedVideo.Invoke(at); }, "didCloseRewardedVideo: Default"},
        {[&] { e.didClickRewardedVideo.Invoke(at); }, "didClickRewardedVideo: Default"},
        {[&] { e.didCacheRewardedVideo.Invoke(at); }, "didCacheRewardedVideo: Default"},
        {[&] { e.shouldDisplayRewardedVideo.Invoke(at, answer); }, "shouldDisplayRewardedVideo @Default : True"},
        {[&] { e.didDisplayRewardedVideo.Invoke(at); }, "didDisplayRewardedVideo: Default"},
        {[&] { e.didCacheInPlay.Invoke(at); }, "didCacheInPlay called: Default"},
        {[&] { e.didFailToLoadInPlay.Invoke(at, Core::AdError::NetworkFailure); }, "didFailToLoadInPlay: NetworkFailure at location: Default"},
        {[&] { e.willDisplayVideo.Invoke(at); }, "willDisplayVideo: Default"},
    };
    for (const auto& [fire, line] : cases) {
        // The two kinds of question write their answer through this variable. Without the reset,
        // the false of the MoreApps case would carry over and fail the cases after it.
        answer = true;
        const std::size_t before = setup->logLines.size();
        fire();
        // ASSERT, because back() on an empty log would be undefined and an old last line would
        // make the next check meaningless.
        ASSERT_EQ(setup->logLines.size(), before + 1) << line;
        EXPECT_EQ(setup->logLines.back(), line);
        // Only the MoreApps question has this text in its line, so find gives npos for the rest
        // and the flag must still be true.
        EXPECT_EQ(answer, line.find("MoreApps at location: Default: False") == std::string::npos) << line;
    }
    e.didPauseClickForConfirmation.Invoke();  // no line
    setup->TrackIAP();
    EXPECT_EQ(setup->logLines.back(), "TrackIAP");
    // Hidden, it listens no more.
    const std::size_t lines = setup->logLines.size();
    setup->gameObject->SetActive(false);
    e.didCacheRewardedVideo.Invoke(at);
    EXPECT_EQ(setup->logLines.size(), lines);
    // An empty event shows that the listener was removed and did not merely stop writing.
    EXPECT_TRUE(e.didCacheRewardedVideo.Empty());
}

} // namespace
} // namespace Tavrel::Tests
