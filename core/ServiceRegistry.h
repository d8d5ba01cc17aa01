#pragma once

#include <memory>

#include "core/IAdsService.h"
#include "core/IGameServicesPlatform.h"
#include "core/IPurchaseService.h"
#include "core/ISecondAdNetwork.h"
#include "engine/Fwd.h"
#include "engine/WorldSystem.h"

namespace Tavrel::Core {

// The platform services of a world: the ads service, the second ad network, the purchase
// service and the game-services platform. The program picks the providers once at start-up
// (the desktop build registers the local ones of services/, a phone build its own); the
// game only ever asks the registry. A service nobody registered is the do-nothing base.
class ServiceRegistry : public Engine::WorldSystem {
public:
    explicit ServiceRegistry(Engine::World& world);

    static ServiceRegistry& Of(Engine::World& world);
    static ServiceRegistry& OfCurrentWorld();

    IAdsService& Ads() const { return *ads; }
    ISecondAdNetwork& SecondAdNetwork() const { return *secondAdNetwork; }
    // Shared, for listeners that must reach the network again to leave it.
    const std::shared_ptr<ISecondAdNetwork>& SharedSecondAdNetwork() const { return secondAdNetwork; }
    IGameServicesPlatform& GameServices() const { return *gameServices; }
    // Shared, so a listener can tell the service it is leaving even while the world winds down.
    const std::shared_ptr<IPurchaseService>& Purchases() const { return purchases; }

    // A null provider puts the do-nothing one back.
    void SetAds(std::shared_ptr<IAdsService> provider);
    void SetSecondAdNetwork(std::shared_ptr<ISecondAdNetwork> provider);
    void SetPurchases(std::shared_ptr<IPurchaseService> provider);
    void SetGameServices(std::shared_ptr<IGameServicesPlatform> provider);

private:
    std::shared_ptr<IAdsService> ads;
    std::shared_ptr<ISecondAdNetwork> secondAdNetwork;
    std::shared_ptr<IPurchaseService> purchases;
    std::shared_ptr<IGameServicesPlatform> gameServices;
};

} // namespace Tavrel::Core
