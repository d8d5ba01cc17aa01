/*
 * Follows coin pack purchases from the press to the payout against the local store: StartPurchase
 * brings up a PurchaseSheet, a tap on its Buy button settles it, and the coins land in the
 * profile. The profile folder lasts for a whole test, so a test can play several runs of the game
 * on it; braces end one run before the next opens the folder. Balances start at the configured
 * 300, and expected totals are 300 plus the packs paid. Two tests build a bare world by hand, to
 * look before the store has answered or to leave the store out.
 */
#include <gtest/gtest.h>

#include "engine/UIText.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/BuyCoinsPopup.h"
#include "game/popups/IapRow.h"
#include "game/popups/IapManager.h"
#include "game/popups/PopupPaths.h"
#include "services/PurchaseSheet.h"
#include "support/ServicesFixture.h"

namespace Tavrel::Tests {
namespace {

using Game::Popups::AlertPopup;
using Game::Popups::IapManager;
using Crash = Services::LocalStoreSettings::SimulatedCrash;

class StoreTest : public ServicesTest {
protected:
    // Starts from the same defaults as an ordinary run, so the crash point is the only difference.
    static Services::LocalProviderSettings WithCrash(Crash crash) {
        Services::LocalProviderSettings s = GameRun::Defaults();
        s.store.crash = crash;
        return s;
    }
    // The cast is unchecked: it relies on the manager's `iapManager` being the game's own
    // IapManager.
    static IapManager& Iap(GameRun& run) { return static_cast<IapManager&>(*run.Manager().iapManager); }
    // Presses a pack, then Buy on the sheet.
    static void Buy(GameRun& run, const std::string& storeId) {
        Iap(run).StartPurchase(storeId);
        run.world.Step(GameRun::dt);
        auto* sheet = run.Find<Services::PurchaseSheet>();
        // ASSERT returns from this helper only; after a failure here the calling test still goes
        // on to its own checks.
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->priceText->text.empty(), false);
        run.Tap(GameRun::Widget(*sheet->gameObject, "Sheet/BuyButton"));
        run.RunFor(0.2f);
        EXPECT_EQ(run.Find<Services::PurchaseSheet>(), nullptr);
    }
};

TEST_F(StoreTest, EveryCoinPackIsAConsumableInCatalogueOrder) {
    GameRun run(Profile());
    const auto& products = run.providers.store->Products();
    ASSERT_EQ(products.size(), 3u);
    const char* ids[] = {"coins100", "coins500", "coins1200"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(products[i].definition.id, ids[i]);
        EXPECT_EQ(products[i].definition.type, Core::ProductType::Consumable);
    }
    // A controller is there once the store has answered, which the frames run by GameRun's
    // constructor leave time for.
    EXPECT_NE(Iap(run).controller, nullptr);
}

TEST_F(StoreTest, BuyingWithTheCoinShopOpenPaysAndSaysSo) {
    GameRun run(Profile());
    auto* shop = run.Open<Game::Popups::BuyCoinsPopup>(Game::Popups::kBuyCoinsPopupPath);
    ASSERT_NE(shop, nullptr);
    // The shop's own row for the pack starts the purchase.
    Engine::GameObject* row = nullptr;
    // Picks the row by its store id, so the test does not depend on the order in which the shop
    // lays out its rows.
    for (auto* r : shop->gameObject->GetComponentsInChildren<Game::Popups::IapRow>()) {
        if (r->cachedItem.storeId == "coins500") row = r->gameObject;
    }
    ASSERT_NE(row, nullptr);
    row->GetComponent<Game::Popups::IapRow>()->OnPurchaseButtonPressed();
    run.world.Step(GameRun::dt);
    auto* sheet = run.Find<Services::PurchaseSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->productText->text, "500 coins");
    EXPECT_EQ(sheet->priceText->text, "$3.99");
    run.Tap(GameRun::Widget(*sheet->gameObject, "Sheet/BuyButton"));
    run.RunFor(0.3f);
    // 300 to start with plus the pack's 500.
    EXPECT_EQ(run.Coins(), 800);
    auto* alert = run.Top<AlertPopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleText->text, "Purchase");
    EXPECT_EQ(alert->bodyText->text, "You purchased 500 coins!");
    // Nothing pending means the store heard that the payout was done and will not offer the
    // purchase again.
    EXPECT_TRUE(run.providers.store->PendingTransactions().empty());
}

TEST_F(StoreTest, BuyingWithTheCoinShopClosedPaysSilently) {
    GameRun run(Profile());
    Buy(run, "coins500");
    EXPECT_EQ(run.Coins(), 800);
    // With the shop closed no alert follows, unlike in the test above.
    EXPECT_FALSE(run.scene->HasOpenPopups());
    Buy(run, "coins500");  // a consumable can be bought again
    EXPECT_EQ(run.Coins(), 1300);
}

TEST_F(StoreTest, CancelledFailedUnknownAndEarlyPurchasesGrantNothing) {
    {
        GameRun run(Profile());
        Iap(run).StartPurchase("coins100");
        run.world.Step(GameRun::dt);
        run.world.input.QueueBackKey();  // the back key cancels the sheet, and goes no further
        run.RunFor(0.2f);
        EXPECT_EQ(run.Find<Services::PurchaseSheet>(), nullptr);
        EXPECT_EQ(run.scene->backKeysWithoutPopup, 0);
        Iap(run).StartPurchase("coins.unknown");
        run.RunFor(0.2f);
        EXPECT_EQ(run.Find<Services::PurchaseSheet>(), nullptr);
        // A product the catalogue does not know completes without coins.
        const auto result = Iap(run).ProcessPurchase({{{"coins.unknown", Core::ProductType::Consumable}, "t-1"}});
        EXPECT_EQ(result, Core::PurchaseProcessingResult::Complete);
        // One balance check for all three attempts above: the cancelled sheet, the unknown id and
        // the transaction handed straight to ProcessPurchase.
        EXPECT_EQ(run.Coins(), 300);
    }
    {
        Services::LocalProviderSettings failing = GameRun::Defaults();
        // The sheet still opens and closes as usual, so Buy's own checks hold; only the outcome
        // differs.
        failing.store.failPurchases = true;
        GameRun run(Profile(), failing);
        Buy(run, "coins1200");
        EXPECT_EQ(run.Coins(), 300);
        EXPECT_FALSE(run.scene->HasOpenPopups());
    }
}

TEST_F(StoreTest, APackPressedBeforeTheStoreIsReadyDoesNothing) {
    // Built by hand because GameRun's constructor runs 0.3 seconds of frames, by which time the
    // store has already answered.
    Engine::World world;
    Engine::World::Scope scope(world);
    world.SetPreferences(std::make_unique<Engine::PreferenceStore>(Profile()));
    world.resources.SetText("game_configuration", GameRun::kConfiguration);
    Content::RegisterAll(world);
    auto providers = Services::RegisterLocalProviders(world, GameRun::Defaults());
    world.CreateObject("Loader")->AddComponent<Game::Common::Loader>();
    world.Step(GameRun::dt);  // the manager asks the store, which answers on a later frame
    auto& iap = static_cast<IapManager&>(*Game::Common::PuzzleMatchManager::Instance(world)->iapManager);
    EXPECT_EQ(iap.controller, nullptr);
    iap.StartPurchase("coins100");
    // Half a second of frames, in which the store does answer. The sheet is still missing
    // afterwards, so the early press was dropped and not kept for later.
    for (int i = 0; i < 15; ++i) world.Step(GameRun::dt);
    EXPECT_EQ(world.FindObjectOfType<Services::PurchaseSheet>(), nullptr);
    EXPECT_NE(iap.controller, nullptr);
}

// The store confirmed the purchase, then the game died before paying: the next start pays
// it, once.
TEST_F(StoreTest, APurchaseCutOffBeforeThePayoutIsPaidOnceAtTheNextStart) {
    {
        GameRun run(Profile(), WithCrash(Crash::AfterConfirmation));
        Buy(run, "coins500");
        EXPECT_EQ(run.Coins(), 300);
        // This pending transaction is what carries the unpaid purchase over to the next run.
        EXPECT_EQ(run.providers.store->PendingTransactions().size(), 1u);
    }
    {
        // Default settings, so no crash this time; the payout happens within the frames the
        // constructor runs: 300 + 500 = 800.
        GameRun run(Profile());
        EXPECT_EQ(run.Coins(), 800);
        EXPECT_TRUE(run.providers.store->PendingTransactions().empty());
    }
    // A third run shows that the transaction was really closed: a second payout would make 1300.
    GameRun run(Profile());
    EXPECT_EQ(run.Coins(), 800);
}

// The game paid, then died before the store heard back: the store asks again at the next
// start, and the game completes it without paying twice.
TEST_F(StoreTest, APurchasePaidButNotFinishedIsNotPaidTwice) {
    {
        GameRun run(Profile(), WithCrash(Crash::AfterProcessing));
        Buy(run, "coins100");
        // Paid (300 + 100) while the transaction is still pending, the reverse of the crash in the
        // test above.
        EXPECT_EQ(run.Coins(), 400);
        EXPECT_EQ(run.providers.store->PendingTransactions().size(), 1u);
    }
    GameRun run(Profile());
    // Paying again on the store's second request would give 500 here.
    EXPECT_EQ(run.Coins(), 400);
    EXPECT_TRUE(run.providers.store->PendingTransactions().empty());
    Buy(run, "coins100");  // a later purchase is a new transaction and pays
    EXPECT_EQ(run.Coins(), 500);
}

TEST_F(StoreTest, WithoutAStoreTheShopsButtonsDoNothing) {
    Engine::World world;
    Engine::World::Scope scope(world);
    world.SetPreferences(std::make_unique<Engine::PreferenceStore>(Profile()));
    world.resources.SetText("game_configuration", GameRun::kConfiguration);
    Content::RegisterAll(world);
    // No RegisterLocalProviders call comes before the loader, which is the whole difference from a
    // world with a store.
    world.CreateObject("Loader")->AddComponent<Game::Common::Loader>();
    // As many frames as the local store needed above, so a missing controller does not just mean
    // that it is too early.
    for (int i = 0; i < 15; ++i) world.Step(GameRun::dt);
    auto& iap = static_cast<IapManager&>(*Game::Common::PuzzleMatchManager::Instance(world)->iapManager);
    EXPECT_EQ(iap.controller, nullptr);  // the build's do-nothing store refused to start
    iap.StartPurchase("coins100");
    EXPECT_EQ(Game::Common::PlayerProfile(world).Coins(), 300);
}

} // namespace
} // namespace Tavrel::Tests
