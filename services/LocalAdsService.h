#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/IAdsService.h"
#include "engine/Fwd.h"

namespace Tavrel::Services {

// When a local video is ready to show.
enum class AdFill {
    Model,        // some seconds after initialisation, then some seconds after the previous video
    AlwaysReady,  // whenever no video is on screen (tests, trying the game)
    NeverReady,   // never (tests, a player without a connection)
};

struct LocalAdsSettings {
    AdFill fill = AdFill::Model;
    float firstFillSeconds = 1.0f;
    float refillSeconds = 20.0f;
    float interstitialSeconds = 5.0f;
    float interstitialSkipAfter = 2.0f;
    float rewardedSeconds = 5.0f;
    float rewardedCloseAfter = 0.0f;  // a rewarded video may be closed at once, for nothing
};

// The desktop build's ads service: videos are in-game cards (AdCard) with a countdown. The
// interstitial "video" can be skipped after a moment; the rewarded "rewardedVideo" reports
// Finished only when watched to the end.
class LocalAdsService : public Core::IAdsService, public std::enable_shared_from_this<LocalAdsService> {
public:
    LocalAdsService(Engine::World& world, LocalAdsSettings settings);

    bool IsInitialized() const override { return initialized; }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    void Show(const std::string& placement, Core::ShowOptions options) override;

    const LocalAdsSettings& Settings() const { return settings; }
    void SetFill(AdFill fill) { settings.fill = fill; }
    bool IsShowing() const { return showing; }
    int ShownCount() const { return shown; }

private:
    Engine::World& world;
    LocalAdsSettings settings;
    bool initialized = false;
    bool showing = false;
    int shown = 0;
    std::map<std::string, double> readyAt;
};

} // namespace Tavrel::Services
