/*
 * Builds the four local providers for one world from their settings, enters them in that world's
 * registry and returns the same objects.
 */
#include "services/LocalProviders.h"

#include "core/ServiceRegistry.h"

namespace Tavrel::Services {

LocalProviders RegisterLocalProviders(Engine::World& world, LocalProviderSettings settings) {
    LocalProviders made;
    made.ads = std::make_shared<LocalAdsService>(world, settings.ads);
    // Shared ownership is needed here: the second ad network and the store take weak pointers to
    // themselves for their callbacks.
    made.secondAdNetwork = std::make_shared<LocalSecondAdNetwork>(world, settings.secondAdNetwork);
    made.store = std::make_shared<LocalPurchaseService>(world, std::move(settings.store));
    made.gameServices = std::make_shared<LocalGameServices>(world, std::move(settings.gameServices));
    auto& registry = Core::ServiceRegistry::Of(world);
    registry.SetAds(made.ads);
    registry.SetSecondAdNetwork(made.secondAdNetwork);
    registry.SetPurchases(made.store);
    registry.SetGameServices(made.gameServices);
    return made;
}

} // namespace Tavrel::Services
