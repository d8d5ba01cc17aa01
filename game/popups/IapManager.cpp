/*
 * Connects the configured coin packs to the store and turns reported purchases into coins. The
 * constructor registers the packs and passes this object to the service as its listener;
 * OnInitialized then supplies the controller that StartPurchase needs. Finished purchases arrive
 * in ProcessPurchase, which pays the coins and then has TellCoinShop show the alert.
 */
#include "game/popups/IapManager.h"

#include <algorithm>

#include "core/BaseScene.h"
#include "core/Popup.h"
#include "core/ServiceRegistry.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"

namespace Tavrel::Game::Popups {

IapManager::IapManager(Common::PuzzleMatchManager& m) : world(m.GetWorld()), manager(&m) {
    // 1. and 2.
    Core::ConfigurationBuilder builder;
    for (const Common::IapItem& item : m.gameConfig.iapItems) builder.AddProduct(item.storeId, Core::ProductType::Consumable);
    // 3.
    service = Core::ServiceRegistry::Of(world).Purchases();
    if (service) service->Initialize(*this, builder);
}

// The service is shared and may live on, so it is told to drop the listener reference it was given
// in the constructor.
IapManager::~IapManager() {
    if (service) service->Forget(*this);
}

// Until OnInitialized has run, controller is null and the request is dropped, not queued.
void IapManager::StartPurchase(std::string_view storeId) {
    if (controller) controller->InitiatePurchase(std::string(storeId));
}

void IapManager::OnInitialized(Core::IStoreController& c, Core::IExtensionProvider& e) {
    controller = &c;
    extensions = &e;
}

void IapManager::OnInitializeFailed(Core::InitializationFailureReason) {}

void IapManager::OnPurchaseFailed(const Core::Product&, Core::PurchaseFailureReason) {}

Core::PurchaseProcessingResult IapManager::ProcessPurchase(const Core::PurchaseEventArgs& purchase) {
    Common::PuzzleMatchManager* m = manager.Get();
    if (!m || !m->coinsSystem) return Core::PurchaseProcessingResult::Pending;  // nobody to pay: ask again later
    // 1. and 2.
    const std::string& id = purchase.purchasedProduct.definition.id;
    const auto& items = m->gameConfig.iapItems;
    const auto item = std::find_if(items.begin(), items.end(), [&id](const Common::IapItem& i) { return i.storeId == id; });
    // A product that matches no configured pack is completed without coins, as there is no amount
    // to pay.
    if (item == items.end()) return Core::PurchaseProcessingResult::Complete;
    // 3. Once per transaction, the mark and the coins in one write.
    const std::string& transaction = purchase.purchasedProduct.transactionID;
    if (world.HasPreferences() && !transaction.empty()) {
        Engine::PreferenceStore& prefs = world.Prefs();
        const std::string granted = std::string(kGrantedPrefix) + transaction;
        if (prefs.HasKey(granted)) return Core::PurchaseProcessingResult::Complete;  // paid before the game stopped
        // For transaction T1 the key is iap_granted_T1, and a repeat report of T1 stops at the
        // check above. The group matters because a mark without coins would lose the purchase,
        // while coins without a mark could be paid again.
        Engine::PreferenceStore::Transaction group(prefs);
        prefs.SetInt(granted, 1);
        m->coinsSystem->BuyCoins(item->numCoins);
        group.Commit();
    } else {
        m->coinsSystem->BuyCoins(item->numCoins);
    }
    // 4.
    TellCoinShop(item->numCoins);
    // 5.
    return Core::PurchaseProcessingResult::Complete;
}

void IapManager::TellCoinShop(int numCoins) {
    // Takes the first shop, matched by object name, that is not closing and still has a scene.
    // With none, no alert appears, but the coins have already been granted.
    for (Core::Popup* popup : world.FindObjectsOfType<Core::Popup>()) {
        if (popup->gameObject->name != kCoinShopName || popup->IsClosing()) continue;
        Core::BaseScene* scene = popup->parentScene.Get();
        if (!scene) continue;
        scene->OpenPopup<AlertPopup>(
            kAlertPopupPath,
            [numCoins](AlertPopup& alert) {
                alert.SetTitle("Purchase");
                alert.SetText("You purchased " + std::to_string(numCoins) + " coins!");
            },
            false);
        return;
    }
}

} // namespace Tavrel::Game::Popups
