/*
 * Decides when a local video may be shown and runs it as an AdCard. Initialize sets the first
 * ready time of both placements, IsReady checks them against the world clock, and Show opens a
 * card and blocks further videos until it closes. Closing schedules that placement's next ready
 * time.
 */
#include "services/LocalAdsService.h"

#include <utility>

#include "engine/World.h"
#include "services/AdCard.h"

namespace Tavrel::Services {

LocalAdsService::LocalAdsService(Engine::World& w, LocalAdsSettings s) : world(w), settings(s) {}

void LocalAdsService::Initialize(const std::string& /*gameId*/, bool /*testMode*/) {
    // A repeated call must not push the ready times back.
    if (initialized) return;
    initialized = true;
    const double first = world.clock.time + settings.firstFillSeconds;
    readyAt[kInterstitialPlacement] = first;
    readyAt[kRewardedPlacement] = first;
}

bool LocalAdsService::IsReady(const std::string& placement) const {
    if (!initialized || showing || settings.fill == AdFill::NeverReady) return false;
    const auto it = readyAt.find(placement);
    if (it == readyAt.end()) return false;  // not a placement of this game
    // AlwaysReady skips only the clock check: initialisation, a free screen and a known placement
    // are still required. The small tolerance lets a time that differs only by rounding count as
    // reached.
    return settings.fill == AdFill::AlwaysReady || world.clock.time + 1e-9 >= it->second;
}

void LocalAdsService::Show(const std::string& placement) { Show(placement, {}); }

void LocalAdsService::Show(const std::string& placement, Core::ShowOptions options) {
    auto fail = [&options] {
        if (options.resultCallback) options.resultCallback(Core::ShowResult::Failed);
    };
    // Failure is reported at once, inside this call, and leaves showing and the count untouched.
    if (!IsReady(placement)) return fail();
    AdCard* card = PlatformScreen::Open<AdCard>(world, AdCard::kTemplatePath);
    if (!card) return fail();
    showing = true;
    ++shown;
    const bool rewarded = placement == kRewardedPlacement;
    // The card's callback may run after the service is gone, so it holds a weak pointer. The
    // service must be owned by a shared_ptr, or the lock fails and showing stays set.
    std::weak_ptr<LocalAdsService> self = weak_from_this();
    card->Play(placement, rewarded, rewarded ? settings.rewardedSeconds : settings.interstitialSeconds,
               rewarded ? settings.rewardedCloseAfter : settings.interstitialSkipAfter,
               [self, placement, callback = std::move(options.resultCallback)](Core::ShowResult result) {
                   if (auto service = self.lock()) {
                       // Updated before the caller's callback, which therefore sees the new state.
                       // The refill counts from closing: a card closed at 30 with a 20 second
                       // refill is ready again at 50.
                       service->showing = false;
                       service->readyAt[placement] = service->world.clock.time + service->settings.refillSeconds;
                   }
                   if (callback) callback(result);
               });
}

} // namespace Tavrel::Services
