#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/IPurchaseService.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/common/Fwd.h"
#include "game/common/IIapManager.h"

namespace Tavrel::Game::Popups {

// The game's layer over the purchase service (whichever one the program registered). Made by
// the game manager: it registers one consumable per coin pack of the configuration, in its
// order, and starts the service. Once the store is ready the coin shop's rows buy through it.
//
// A reported purchase grants its pack's coins exactly once: the grant and the mark that this
// transaction was granted are written together, so a purchase the store reports again (it was
// confirmed, then the game stopped before the store heard back) is completed without paying
// twice.
class IapManager : public Common::IIapManager, public Core::IStoreListener {
public:
    // The profile key that marks a transaction as paid out, followed by its id.
    static constexpr std::string_view kGrantedPrefix = "iap_granted_";
    static constexpr const char* kCoinShopName = "BuyCoinsPopup";

    // Empty until the store is ready.
    Core::IStoreController* controller = nullptr;
    Core::IExtensionProvider* extensions = nullptr;

    explicit IapManager(Common::PuzzleMatchManager& manager);
    ~IapManager() override;
    IapManager(const IapManager&) = delete;
    IapManager& operator=(const IapManager&) = delete;

    // The coin shop
    void StartPurchase(std::string_view storeId) override;

    // The store
    void OnInitialized(Core::IStoreController& controller, Core::IExtensionProvider& extensions) override;
    void OnInitializeFailed(Core::InitializationFailureReason reason) override;
    Core::PurchaseProcessingResult ProcessPurchase(const Core::PurchaseEventArgs& purchase) override;
    void OnPurchaseFailed(const Core::Product& product, Core::PurchaseFailureReason reason) override;

private:
    // Opens "Purchase" over the coin shop, if one is open.
    void TellCoinShop(int numCoins);

    Engine::World& world;
    Engine::Handle<Common::PuzzleMatchManager> manager;
    std::shared_ptr<Core::IPurchaseService> service;
};

} // namespace Tavrel::Game::Popups
