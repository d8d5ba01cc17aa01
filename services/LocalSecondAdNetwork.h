#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ISecondAdNetwork.h"
#include "engine/Fwd.h"

namespace Tavrel::Services {

struct LocalSecondAdNetworkSettings {
    // A cache request brings a video this long after it was made; negative: never (no fill).
    float cacheSeconds = 2.0f;
    float videoSeconds = 5.0f;
    // Coins the network itself reports with a completed video (the game pays its own amount).
    int reward = 1;
};

// The desktop build's second ad network: a rewarded video per location, fetched by a cache
// request and shown as an AdCard. It raises the network's events as it goes: cache, should
// display, will display, display, complete (only when watched to the end), close, dismiss.
class LocalSecondAdNetwork : public Core::ISecondAdNetwork,
                             public std::enable_shared_from_this<LocalSecondAdNetwork> {
public:
    LocalSecondAdNetwork(Engine::World& world, LocalSecondAdNetworkSettings settings);

    bool HasRewardedVideo(const std::string& location) const override;
    void ShowRewardedVideo(const std::string& location) override;
    void CacheRewardedVideo(const std::string& location) override;
    void TrackInAppPurchaseEvent(const std::string& title, const std::string& description, const std::string& price,
                                 const std::string& currency, const std::string& productId,
                                 const std::string& purchaseData, const std::string& purchaseSignature) override;

    // Every purchase reported to the tracking call, its seven texts in order.
    const std::vector<std::vector<std::string>>& TrackedPurchases() const { return tracked; }

private:
    Engine::World& world;
    LocalSecondAdNetworkSettings settings;
    std::set<std::string> cached;
    std::set<std::string> fetching;
    bool showing = false;
    std::vector<std::vector<std::string>> tracked;
};

} // namespace Tavrel::Services
