/*
 * Holds one provider per service and keeps every slot filled: the constructor passes null to each
 * setter, which then makes a plain base object. This is why the getters can dereference their
 * pointers without a check.
 */
#include "core/ServiceRegistry.h"

#include <utility>

#include "engine/World.h"

namespace Tavrel::Core {

ServiceRegistry& ServiceRegistry::Of(Engine::World& world) { return world.System<ServiceRegistry>(); }

ServiceRegistry& ServiceRegistry::OfCurrentWorld() { return Of(Engine::World::Current()); }

ServiceRegistry::ServiceRegistry(Engine::World&) {
    SetAds(nullptr);
    SetSecondAdNetwork(nullptr);
    SetPurchases(nullptr);
    SetGameServices(nullptr);
}

void ServiceRegistry::SetAds(std::shared_ptr<IAdsService> provider) {
    // Replacing a provider drops only the registry's share of it; a reference taken from Ads()
    // earlier does not keep the old one alive.
    ads = provider ? std::move(provider) : std::make_shared<IAdsService>();
}

void ServiceRegistry::SetSecondAdNetwork(std::shared_ptr<ISecondAdNetwork> provider) {
    secondAdNetwork = provider ? std::move(provider) : std::make_shared<ISecondAdNetwork>();
}

void ServiceRegistry::SetPurchases(std::shared_ptr<IPurchaseService> provider) {
    purchases = provider ? std::move(provider) : std::make_shared<IPurchaseService>();
}

void ServiceRegistry::SetGameServices(std::shared_ptr<IGameServicesPlatform> provider) {
    gameServices = provider ? std::move(provider) : std::make_shared<IGameServicesPlatform>();
}

} // namespace Tavrel::Core
