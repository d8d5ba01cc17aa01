/*
 * Connects a log and a few decisions to the second ad network's events for as long as the
 * component is enabled. SetupDelegates registers the listeners and keeps a matching remover for
 * each in `removers`; RemoveDelegates runs them. The show flags are read when a question arrives,
 * so changing one takes effect without registering again. A completed rewarded video goes on to
 * RewardedAdButton, which does the paying.
 */
#include "game/scenes/AdNetworkSetup.h"

#include <SDL_log.h>

#include "core/ServiceRegistry.h"
#include "engine/World.h"
#include "game/scenes/RewardedAdButton.h"

namespace Tavrel::Game::Scenes {

namespace {

std::string Flag(bool value) { return value ? "True" : "False"; }
std::string Name(Core::AdError error) { return std::string(Core::AdErrorName(error)); }

} // namespace

void AdNetworkSetup::OnEnable() { SetupDelegates(); }

void AdNetworkSetup::OnDisable() { RemoveDelegates(); }

void AdNetworkSetup::AddLog(const std::string& text) {
    logLines.push_back(text);
    // The text is passed as an argument to "%s", so a percent sign in a location is printed and
    // not read as a format.
    SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
}

void AdNetworkSetup::SetupDelegates() {
    // Starts from an empty set, so a second call without a disable in between does not log events
    // twice.
    RemoveDelegates();
    std::shared_ptr<Core::ISecondAdNetwork> network = Core::ServiceRegistry::Of(GetWorld()).SharedSecondAdNetwork();
    Core::SecondAdNetworkEvents& e = network->Events();
    // The network outlives these listeners only while it stays registered: each remover
    // holds it, so removing is always safe.
    Engine::Handle<AdNetworkSetup> self = this;
    // Wraps a listener so that it runs with the live component, or not at all once the handle is
    // empty. The arguments are passed on as lvalues, which lets a `bool& answer` reach the
    // caller's own variable.
    auto add = [this, network, self](auto& event, auto listener) {
        const Core::ListenerId id = event.Add([self, listener](auto&&... args) {
            if (AdNetworkSetup* s = self.Get()) listener(*s, args...);
        });
        removers.push_back([network, &event, id] { event.Remove(id); });
    };
    using L = const std::string&;
    using S = AdNetworkSetup&;
    add(e.didInitialize, [](S s, bool status) { s.AddLog("didInitialize: " + Flag(status)); });

    add(e.didFailToLoadInterstitial, [](S s, L at, Core::AdError error) {
        s.AddLog("didFailToLoadInterstitial: " + Name(error) + " at location " + at);
    });
    add(e.didDismissInterstitial, [](S s, L at) { s.AddLog("didDismissInterstitial: " + at); });
    add(e.didCloseInterstitial, [](S s, L at) { s.AddLog("didCloseInterstitial: " + at); });
    add(e.didClickInterstitial, [](S s, L at) { s.AddLog("didClickInterstitial: " + at); });
    add(e.didCacheInterstitial, [](S s, L at) { s.AddLog("didCacheInterstitial: " + at); });
    // The flag can turn a yes into a no but not the reverse: true with showInterstitial off
    // becomes false, and false from an earlier listener stays false.
    add(e.shouldDisplayInterstitial, [](S s, L at, bool& answer) {
        s.AddLog("shouldDisplayInterstitial @" + at + " : " + Flag(s.showInterstitial));
        answer = answer && s.showInterstitial;
    });
    add(e.didDisplayInterstitial, [](S s, L at) { s.AddLog("didDisplayInterstitial: " + at); });

    add(e.didFailToLoadMoreApps, [](S s, L at, Core::AdError error) {
        s.AddLog("didFailToLoadMoreApps: " + Name(error) + " at location: " + at);
    });
    add(e.didDismissMoreApps, [](S s, L at) { s.AddLog("didDismissMoreApps at location: " + at); });
    add(e.didCloseMoreApps, [](S s, L at) { s.AddLog("didCloseMoreApps at location: " + at); });
    add(e.didClickMoreApps, [](S s, L at) { s.AddLog("didClickMoreApps at location: " + at); });
    add(e.didCacheMoreApps, [](S s, L at) { s.AddLog("didCacheMoreApps at location: " + at); });
    add(e.shouldDisplayMoreApps, [](S s, L at, bool& answer) {
        s.AddLog("shouldDisplayMoreApps at location: " + at + ": " + Flag(s.showMoreApps));
        answer = answer && s.showMoreApps;
    });
    add(e.didDisplayMoreApps, [](S s, L at) { s.AddLog("didDisplayMoreApps: " + at); });

    // Click errors are a separate type with their own name function, so Name does not fit here.
    add(e.didFailToRecordClick, [](S s, L at, Core::ClickError error) {
        s.AddLog("didFailToRecordClick: " + std::string(Core::ClickErrorName(error)) + " at location: " + at);
    });

    add(e.didFailToLoadRewardedVideo, [](S s, L at, Core::AdError error) {
        s.AddLog("didFailToLoadRewardedVideo: " + Name(error) + " at location " + at);
    });
    add(e.didDismissRewardedVideo, [](S s, L at) { s.AddLog("didDismissRewardedVideo: " + at); });
    add(e.didCloseRewardedVideo, [](S s, L at) { s.AddLog("didCloseRewardedVideo: " + at); });
    add(e.didClickRewardedVideo, [](S s, L at) { s.AddLog("didClickRewardedVideo: " + at); });
    add(e.didCacheRewardedVideo, [](S s, L at) { s.AddLog("didCacheRewardedVideo: " + at); });
    add(e.shouldDisplayRewardedVideo, [](S s, L at, bool& answer) {
        s.AddLog("shouldDisplayRewardedVideo @" + at + " : " + Flag(s.showRewardedVideo));
        answer = answer && s.showRewardedVideo;
    });
    add(e.didCompleteRewardedVideo, [](S s, L at, int reward) {
        // Only a video the map asked for pays; any other completion is ignored, unlogged.
        RewardedAdButton* button = RewardedAdButton::Instance();
        if (!button || !button->canGiveReward) return;
        // The reward figure from the network is just logged; GiveReward takes no amount. The next
        // video is then requested for the same location.
        button->GiveReward();
        Core::ServiceRegistry::Of(s.GetWorld()).SecondAdNetwork().CacheRewardedVideo(at);
        s.AddLog("didCompleteRewardedVideo: reward " + std::to_string(reward) + " at location " + at);
    });
    add(e.didDisplayRewardedVideo, [](S s, L at) { s.AddLog("didDisplayRewardedVideo: " + at); });
    add(e.didCacheInPlay, [](S s, L at) { s.AddLog("didCacheInPlay called: " + at); });
    add(e.didFailToLoadInPlay, [](S s, L at, Core::AdError error) {
        s.AddLog("didFailToLoadInPlay: " + Name(error) + " at location: " + at);
    });
    // This event carries no location, and nothing is logged for it.
    add(e.didPauseClickForConfirmation, [](S) {});
    add(e.willDisplayVideo, [](S s, L at) { s.AddLog("willDisplayVideo: " + at); });
}

void AdNetworkSetup::RemoveDelegates() {
    // Clearing afterwards makes a repeated call do nothing and lets go of the network the removers
    // held.
    for (auto& remove : removers) remove();
    removers.clear();
}

void AdNetworkSetup::TrackIAP() {
    AddLog("TrackIAP");
    // Asks the registry for the network itself, so it works without the listeners in place.
    Core::ServiceRegistry::Of(GetWorld())
        .SecondAdNetwork()
        .TrackInAppPurchaseEvent("SampleItem", "TestPurchase", "0.99", "USD", "ProductID", "PurchaseData",
                                 "PurchaseSignature");
}

} // namespace Tavrel::Game::Scenes
