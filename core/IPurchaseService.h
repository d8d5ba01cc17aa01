#pragma once

#include <string>
#include <vector>

namespace Tavrel::Core {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;  // the product's identifier at the store
    ProductType type = ProductType::Consumable;
};

// A product as the store knows it, and for a purchase, the transaction that bought it.
struct Product {
    ProductDefinition definition;
    std::string transactionID;  // unique per purchase; empty outside a purchase
};

struct PurchaseEventArgs {
    Product purchasedProduct;
};

// What the listener answers for a reported purchase: Complete lets the store finish the
// transaction (a consumable can then be bought again); Pending keeps it open, and the store
// reports it again at the next initialisation.
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// The products a store is asked to sell, collected before initialisation.
class ConfigurationBuilder {
public:
    ConfigurationBuilder& AddProduct(std::string id, ProductType type) {
        products.push_back({std::move(id), type});
        return *this;
    }
    const std::vector<ProductDefinition>& Products() const { return products; }

private:
    std::vector<ProductDefinition> products;
};

// Handed to the listener once the store is ready: purchases start here.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    // Later reports ProcessPurchase or OnPurchaseFailed to the listener.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual const std::vector<Product>& Products() const = 0;
};

// A store's own extras (restoring purchases and the like); the game keeps it and asks nothing.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

// What the store calls back, always on the game thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// The purchase service. This base is the build without a store: initialisation fails.
class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;
    // Later calls back OnInitialized or OnInitializeFailed. The listener must call Forget
    // before it goes away.
    virtual void Initialize(IStoreListener& listener, const ConfigurationBuilder& /*builder*/) {
        listener.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    }
    // The listener is going away: nothing may be reported to it any more.
    virtual void Forget(IStoreListener& /*listener*/) {}
};

} // namespace Tavrel::Core
