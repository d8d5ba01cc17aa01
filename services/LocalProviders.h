#pragma once

#include <memory>

#include "engine/Fwd.h"
#include "services/LocalAdsService.h"
#include "services/LocalGameServices.h"
#include "services/LocalPurchaseService.h"
#include "services/LocalSecondAdNetwork.h"

namespace Tavrel::Services {

struct LocalProviderSettings {
    LocalAdsSettings ads;
    LocalSecondAdNetworkSettings secondAdNetwork;
    LocalStoreSettings store;
    LocalGameServicesSettings gameServices;
};

struct LocalProviders {
    std::shared_ptr<LocalAdsService> ads;
    std::shared_ptr<LocalSecondAdNetwork> secondAdNetwork;
    std::shared_ptr<LocalPurchaseService> store;
    std::shared_ptr<LocalGameServices> gameServices;
};

// Registers the four local providers with the world's service registry (Core::ServiceRegistry)
// and returns them. Their screens are the templates "Services/AdCard", "Services/PurchaseSheet",
// "Services/AchievementsScreen" and "Services/LeaderboardScreen"; without a template the
// provider reports the failure a real one would (a video fails, a purchase is unavailable).
LocalProviders RegisterLocalProviders(Engine::World& world, LocalProviderSettings settings);

} // namespace Tavrel::Services
