#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/IPurchaseService.h"
#include "engine/Fwd.h"

namespace Tavrel::Services {

// What the purchase sheet shows for a product.
struct LocalStoreProduct {
    std::string title;
    std::string price;
};

struct LocalStoreSettings {
    // How long the store takes to answer an initialisation.
    float initializeSeconds = 0.2f;
    // Buy reports a declined payment instead of a purchase (tests, trying the shop).
    bool failPurchases = false;
    // The sheet's text for a product id; without it the sheet shows the id alone.
    std::function<LocalStoreProduct(const std::string& productId)> describe;
    // For tests: the game "dies" right after the store confirmed a purchase (before the game
    // heard of it), or right after the game processed it (before the store finished it).
    enum class SimulatedCrash { None, AfterConfirmation, AfterProcessing };
    SimulatedCrash crash = SimulatedCrash::None;
};

// The desktop build's store. A purchase opens the purchase sheet; Buy confirms it. A confirmed
// purchase is written to the store's own ledger in the profile before the game hears of it,
// and leaves the ledger only when the game answers Complete; whatever is still there at the
// next initialisation (the game was killed in between, or answered Pending) is reported again,
// as a phone store does, so no purchase is ever lost.
class LocalPurchaseService : public Core::IPurchaseService,
                             public Core::IStoreController,
                             public Core::IExtensionProvider,
                             public std::enable_shared_from_this<LocalPurchaseService> {
public:
    // The profile keys of the ledger.
    static constexpr const char* kPendingKey = "local_store_pending";
    static constexpr const char* kNextTransactionKey = "local_store_next_transaction";

    LocalPurchaseService(Engine::World& world, LocalStoreSettings settings);

    // The service
    void Initialize(Core::IStoreListener& listener, const Core::ConfigurationBuilder& builder) override;
    void Forget(Core::IStoreListener& listener) override;

    // The controller
    void InitiatePurchase(const std::string& productId) override;
    const std::vector<Core::Product>& Products() const override { return products; }

    bool IsInitialized() const { return initialized; }
    LocalStoreSettings& Settings() { return settings; }
    // Confirmed purchases the game has not completed yet: transaction id and product id.
    std::vector<std::pair<std::string, std::string>> PendingTransactions() const;

private:
    const Core::Product* Find(const std::string& productId) const;
    void Confirm(const Core::Product& product);
    void Deliver(const std::string& transactionId, const std::string& productId);
    void WritePending(const std::vector<std::pair<std::string, std::string>>& pending, int nextTransaction);

    Engine::World& world;
    LocalStoreSettings settings;
    Core::IStoreListener* listener = nullptr;
    std::vector<Core::Product> products;
    bool initialized = false;
    bool sheetOpen = false;
    // The ledger when the world has no profile.
    std::vector<std::pair<std::string, std::string>> memoryPending;
    int memoryNext = 1;
};

} // namespace Tavrel::Services
