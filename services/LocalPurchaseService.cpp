/*
 * Carries a purchase from request to completion through two kinds of callback: a timer that
 * answers the initialisation, and the sheet's Buy or Cancel. Buy goes to Confirm, which writes the
 * ledger, then to Deliver, which hands the purchase to the listener and strikes it off on
 * Complete. Initialisation sends leftover entries through the same Deliver. The ledger and its
 * counter live in the preferences, or in two members when the world has none.
 */
#include "services/LocalPurchaseService.h"

#include <algorithm>
#include <sstream>

#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "services/PlatformScreen.h"
#include "services/PurchaseSheet.h"

namespace Tavrel::Services {

LocalPurchaseService::LocalPurchaseService(Engine::World& w, LocalStoreSettings s) : world(w), settings(std::move(s)) {}

// The listener is not owned: it must stay alive until it is passed to Forget or replaced by
// another Initialize.
void LocalPurchaseService::Initialize(Core::IStoreListener& l, const Core::ConfigurationBuilder& builder) {
    listener = &l;
    products.clear();
    for (const Core::ProductDefinition& definition : builder.Products()) products.push_back({definition, {}});
    // A store answers a moment later, never inside the call.
    std::weak_ptr<LocalPurchaseService> self = weak_from_this();
    // The timer can outlive the service, so it holds a weak pointer and drops the answer once the
    // service or its listener is gone.
    LocalPlatform::Of(world).After(settings.initializeSeconds, [self] {
        auto store = self.lock();
        if (!store || !store->listener) return;
        if (store->products.empty()) {
            store->listener->OnInitializeFailed(Core::InitializationFailureReason::NoProductsAvailable);
            return;
        }
        // Set before the listener is told, so that it can start a purchase from inside
        // OnInitialized.
        store->initialized = true;
        store->listener->OnInitialized(*store, *store);
        // Purchases confirmed before the game could finish them.
        for (const auto& [transaction, product] : store->PendingTransactions()) {
            // Checked before each entry, because the game may call Forget while processing one and
            // Deliver uses the listener unchecked. The loop walks a copy of the ledger, which
            // Deliver rewrites as it goes.
            if (!store->listener) break;
            store->Deliver(transaction, product);
        }
    });
}

void LocalPurchaseService::Forget(Core::IStoreListener& l) {
    // A listener that was already replaced can still call this without cutting off its successor.
    if (listener == &l) listener = nullptr;
}

const Core::Product* LocalPurchaseService::Find(const std::string& productId) const {
    auto it = std::find_if(products.begin(), products.end(),
                           [&productId](const Core::Product& p) { return p.definition.id == productId; });
    return it == products.end() ? nullptr : &*it;
}

void LocalPurchaseService::InitiatePurchase(const std::string& productId) {
    if (!initialized || !listener) return;
    const Core::Product* known = Find(productId);
    // The ledger keeps one purchase a line, its fields split by a tab.
    if (!known || productId.find_first_of("\t\n") != std::string::npos) {
        listener->OnPurchaseFailed({{productId, Core::ProductType::Consumable}, {}},
                                   Core::PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // A copy, since the sheet's callbacks run later and another Initialize would clear the list
    // that the pointer leads into.
    const Core::Product product = *known;
    if (sheetOpen) {
        listener->OnPurchaseFailed(product, Core::PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    PurchaseSheet* sheet = PlatformScreen::Open<PurchaseSheet>(world, PurchaseSheet::kTemplatePath);
    if (!sheet) {
        listener->OnPurchaseFailed(product, Core::PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    sheetOpen = true;
    LocalStoreProduct shown{product.definition.id, ""};
    if (settings.describe) shown = settings.describe(product.definition.id);
    sheet->Fill(shown.title, shown.price, "Test store of this build: no money is charged.");
    std::weak_ptr<LocalPurchaseService> self = weak_from_this();
    sheet->onBuy = [self, product] {
        auto store = self.lock();
        if (!store) return;
        // Cleared before the listener hears the result, so its callback can open the next purchase
        // at once.
        store->sheetOpen = false;
        if (!store->listener) return;
        if (store->settings.failPurchases) {
            store->listener->OnPurchaseFailed(product, Core::PurchaseFailureReason::PaymentDeclined);
        } else {
            store->Confirm(product);
        }
    };
    sheet->onCancel = [self, product] {
        auto store = self.lock();
        if (!store) return;
        store->sheetOpen = false;
        if (store->listener) store->listener->OnPurchaseFailed(product, Core::PurchaseFailureReason::UserCancelled);
    };
}

// Saves the entry together with the advanced counter: with the counter at 4, the purchase becomes
// "local-4" and 5 is stored. A stored counter below 1 counts as 1.
void LocalPurchaseService::Confirm(const Core::Product& product) {
    auto pending = PendingTransactions();
    int next = world.HasPreferences() ? std::max(1, world.Prefs().GetInt(kNextTransactionKey, 1)) : memoryNext;
    const std::string transaction = "local-" + std::to_string(next);
    pending.emplace_back(transaction, product.definition.id);
    WritePending(pending, next + 1);
    if (settings.crash == LocalStoreSettings::SimulatedCrash::AfterConfirmation) return;
    Deliver(transaction, product.definition.id);
}

// Needs a listener; both callers check for one. A product that has left the list since it was
// bought is still delivered, as a Consumable with the same id.
void LocalPurchaseService::Deliver(const std::string& transactionId, const std::string& productId) {
    const Core::Product* known = Find(productId);
    Core::Product product = known ? *known : Core::Product{{productId, Core::ProductType::Consumable}, {}};
    product.transactionID = transactionId;
    const Core::PurchaseProcessingResult result = listener->ProcessPurchase({product});
    if (settings.crash == LocalStoreSettings::SimulatedCrash::AfterProcessing) return;
    if (result != Core::PurchaseProcessingResult::Complete) return;  // asked again at the next start
    // Read afresh after the game's callback, so that writing the ledger back does not undo changes
    // made to it meanwhile.
    auto pending = PendingTransactions();
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&transactionId](const auto& p) { return p.first == transactionId; }),
                  pending.end());
    const int next = world.HasPreferences() ? world.Prefs().GetInt(kNextTransactionKey, 1) : memoryNext;
    WritePending(pending, next);
}

std::vector<std::pair<std::string, std::string>> LocalPurchaseService::PendingTransactions() const {
    if (!world.HasPreferences()) return memoryPending;
    std::vector<std::pair<std::string, std::string>> pending;
    std::istringstream lines(world.Prefs().GetString(kPendingKey));
    std::string line;
    while (std::getline(lines, line)) {
        const auto tab = line.find('\t');
        // Both fields must be non-empty: "local-3", a tab and "coins" give a pair, while a line
        // lacking either side is skipped and is gone after the next WritePending.
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) continue;  // not a ledger line
        pending.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return pending;
}

void LocalPurchaseService::WritePending(const std::vector<std::pair<std::string, std::string>>& pending,
                                        int nextTransaction) {
    if (!world.HasPreferences()) {
        memoryPending = pending;
        memoryNext = nextTransaction;
        return;
    }
    std::string text;
    for (const auto& [transaction, product] : pending) text += transaction + "\t" + product + "\n";
    Engine::PreferenceStore& prefs = world.Prefs();
    // The text and the counter are committed as one group. An entry saved without its advanced
    // counter would let the next purchase take the same id, and Deliver erases by id.
    Engine::PreferenceStore::Transaction group(prefs);
    prefs.SetString(kPendingKey, text);
    prefs.SetInt(kNextTransactionKey, nextTransaction);
    group.Commit();
}

} // namespace Tavrel::Services
