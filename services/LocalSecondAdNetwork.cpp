/*
 * Moves each location from requested to cached to shown, with timers on the world's clock in
 * between. CacheRewardedVideo starts a fetch that ends in a cached video or a failure event, and
 * ShowRewardedVideo spends a cached video on a card. One flag covers all locations: while a card
 * plays, none of them offers a video.
 */
#include "services/LocalSecondAdNetwork.h"

#include "engine/World.h"
#include "services/AdCard.h"
#include "services/PlatformScreen.h"

namespace Tavrel::Services {

LocalSecondAdNetwork::LocalSecondAdNetwork(Engine::World& w, LocalSecondAdNetworkSettings s) : world(w), settings(s) {}

bool LocalSecondAdNetwork::HasRewardedVideo(const std::string& location) const {
    return !showing && cached.count(location) > 0;
}

void LocalSecondAdNetwork::CacheRewardedVideo(const std::string& location) {
    // A repeated request joins the fetch under way or the video already held, and raises no event
    // of its own.
    if (cached.count(location) || fetching.count(location)) return;
    fetching.insert(location);
    std::weak_ptr<LocalSecondAdNetwork> self = weak_from_this();
    if (settings.cacheSeconds < 0.0f) {
        // Even an immediate failure goes through a timer, so the event comes after this call has
        // returned.
        LocalPlatform::Of(world).After(0.0, [self, location] {
            if (auto network = self.lock()) {
                // Taken off before the event, so that a handler can request the same location
                // again straight away.
                network->fetching.erase(location);
                network->Events().didFailToLoadRewardedVideo.Invoke(location, Core::AdError::NoAdFound);
            }
        });
        return;
    }
    LocalPlatform::Of(world).After(settings.cacheSeconds, [self, location] {
        if (auto network = self.lock()) {
            network->fetching.erase(location);
            network->cached.insert(location);
            network->Events().didCacheRewardedVideo.Invoke(location);
        }
    });
}

void LocalSecondAdNetwork::ShowRewardedVideo(const std::string& location) {
    auto& events = Events();
    if (!HasRewardedVideo(location)) {
        events.didFailToLoadRewardedVideo.Invoke(location, Core::AdError::NoAdFound);
        return;
    }
    bool allowed = true;
    events.shouldDisplayRewardedVideo.Invoke(location, allowed);
    // A refusal leaves the video cached for a later attempt.
    if (!allowed) return;
    AdCard* card = PlatformScreen::Open<AdCard>(world, AdCard::kTemplatePath);
    if (!card) {
        events.didFailToLoadRewardedVideo.Invoke(location, Core::AdError::Internal);
        return;
    }
    // Spent only once a card exists, so a missing template does not use it up. The next showing
    // here needs a new cache request.
    cached.erase(location);
    showing = true;
    events.willDisplayVideo.Invoke(location);
    std::weak_ptr<LocalSecondAdNetwork> self = weak_from_this();
    card->Play(location, true, settings.videoSeconds, 0.0f, [self, location](Core::ShowResult result) {
        auto network = self.lock();
        if (!network) return;
        // Cleared before the events, so a handler can already show another location's cached
        // video.
        network->showing = false;
        auto& e = network->Events();
        if (result == Core::ShowResult::Finished) e.didCompleteRewardedVideo.Invoke(location, network->settings.reward);
        e.didCloseRewardedVideo.Invoke(location);
        e.didDismissRewardedVideo.Invoke(location);
    });
    events.didDisplayRewardedVideo.Invoke(location);
}

void LocalSecondAdNetwork::TrackInAppPurchaseEvent(const std::string& title, const std::string& description,
                                                   const std::string& price, const std::string& currency,
                                                   const std::string& productId, const std::string& purchaseData,
                                                   const std::string& purchaseSignature) {
    tracked.push_back({title, description, price, currency, productId, purchaseData, purchaseSignature});
}

} // namespace Tavrel::Services
