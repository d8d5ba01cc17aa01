/*
 * Drives the booster, lives and coin shops with simulated taps and direct handler calls, then
 * checks coins, lives, booster stock, labels, sounds and the popup list. The checks count on a
 * start of 300 coins and five lives unless a test sets others. Opening and closing take game time,
 * so a test runs the world for a while before it asks which popup is on top. When a shop sends the
 * player to the coin shop it is replaced, not covered, and later comes back as a popup that has to
 * be fetched anew. Pointers to the earlier popup must not be used after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/UiKit.h"
#include "core/AnimatedButton.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "game/common/IIapManager.h"
#include "game/popups/BuyBoostersPopup.h"
#include "game/popups/BuyCoinsPopup.h"
#include "game/popups/BuyLivesPopup.h"
#include "game/popups/IapRow.h"
#include "game/popups/LosePopup.h"
#include "game/popups/NoMovesOrTimePopup.h"
#include "game/popups/PopupPaths.h"
#include "game/ui/BuyBoosterButton.h"
#include "support/ShopFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Popups;
using Game::Common::BoosterType;
using Game::Common::CoinIcon;
using Game::Common::IapItem;

// Notes the pack ids it is asked for and adds no coins, so a balance that changes during a test
// cannot come from here.
class RecordingStore : public Game::Common::IIapManager {
public:
    // Belongs to the test. It must be set before the first purchase, since StartPurchase
    // dereferences it unchecked, and the vector must outlive the store.
    std::vector<std::string>* started = nullptr;
    void StartPurchase(std::string_view storeId) override { started->emplace_back(storeId); }
};

class ShopsTest : public ShopFixture {
protected:
    // A HUD booster button: the stock badge and the "more" badge.
    Game::UI::BuyBoosterButton* HudButton(BoosterType type) {
        Engine::GameObject* object = Engine::UIFactory::CreateElement(hudCanvas->gameObject, "Booster", {190, 190}, {0, -850});
        auto* button = object->AddComponent<Game::UI::BuyBoosterButton>();
        button->boosterType = type;
        Engine::GameObject* amount = Engine::UIFactory::CreateElement(object, "Amount", {76, 76}, {64, 62});
        button->amountGroup = amount;
        button->amountText = Engine::UIFactory::CreateText(amount, "Text", "0", 40, {60, 50});
        button->moreGroup = Engine::UIFactory::CreateElement(object, "More", {76, 76}, {64, 62});
        // Starts the button in its empty state, with the "more" badge showing. Tests that put
        // boosters in the profile first therefore see the right number only after a purchase has
        // refreshed the button.
        button->UpdateAmount(0);
        return button;
    }
    BuyBoostersPopup* OpenBoosterShop(Game::UI::BuyBoosterButton& button) {
        Engine::Handle<Game::UI::BuyBoosterButton> b(&button);
        // The setup step runs while the popup opens, so the labels are already filled when Open
        // returns. It dereferences the handle at that moment, so the button must still exist.
        return Open<BuyBoostersPopup>(kBuyBoostersPopupPath, [b](BuyBoostersPopup& shop) { shop.SetBooster(*b); });
    }
    // Taps like TapOn, and tells whether `sound` started on the way (short clips end quickly).
    bool TapAndHear(const Engine::GameObject& widget, const std::string& sound) {
        const Engine::Vec2 at = canvas->CanvasToScreen(widget.GetComponent<Engine::RectTransform>()->CanvasPosition());
        // Press and release are queued on separate frames, so the button sees a full press.
        world.input.QueuePointerDown(at);
        world.Step(dt);
        world.input.QueuePointerUp(at);
        bool heard = false;
        for (float t = 0; t < 0.25f; t += dt) {
            world.Step(dt);
            // Once true, the result stays true even if the clip ends on the next frame. The loop
            // still runs its full 0.25 s, so the same game time passes whether or not the sound
            // was heard.
            heard = heard || IsPlaying(sound);
        }
        return heard;
    }
    int Stock(BoosterType type) { return Profile().BoosterStock(type); }
    std::string TopName() {
        Engine::GameObject* top = scene->currentPopups.empty() ? nullptr : scene->currentPopups.back().Get();
        return top ? top->name : "";
    }
    // Needs an entry for Switch, as the lookup is dereferenced unchecked. The reference points
    // into the popup, so tests that go on after the shop closes copy the entry.
    static const BoostersInfo& Switch(const BuyBoostersPopup& shop) { return *shop.InfoFor(BoosterType::Switch); }
};

TEST_F(ShopsTest, TheBoosterShopShowsTheNameDescriptionAndThreePacksOfTheButtonsBooster) {
    Game::UI::BuyBoosterButton* button = HudButton(BoosterType::Switch);
    auto* shop = OpenBoosterShop(*button);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->boosterNameText->text, "Switch Booster");
    EXPECT_EQ(shop->boosterDescriptionText->text, "Switch two candies.");
    EXPECT_EQ(shop->numCoinsText->text, "300");
    ASSERT_EQ(shop->boostersInfo.size(), 4u);
    for (std::size_t i = 0; i < shop->boostersInfo.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(shop->boostersInfo[i].type), i);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shop->boosterImages[i]->texture, shop->switchSprite);
        // The numbers come from the popup's own pack table, so changing a pack doesn't break this
        // test, but changing the "X " format does.
        EXPECT_EQ(shop->boosterAmountTexts[i]->text, "X " + std::to_string(Switch(*shop).Amount[i]));
        EXPECT_EQ(shop->boosterCostTexts[i]->text, std::to_string(Switch(*shop).cost[i]));
    }
}

TEST_F(ShopsTest, BuyingTheLastPackWithExactlyItsCostLeavesNoCoinsAndAddsItsBoostersToTheStock) {
    // The second pass starts from a stock of 2 while the new button still shows 0. Its label must
    // end at 2 plus the pack, which proves that it shows the whole stock and not just what was
    // bought.
    for (const int stockBefore : {0, 2}) {
        SCOPED_TRACE(stockBefore);
        Profile().SetBoosterStock(BoosterType::Switch, stockBefore);
        Game::UI::BuyBoosterButton* button = HudButton(BoosterType::Switch);
        auto* shop = OpenBoosterShop(*button);
        const BoostersInfo pack = Switch(*shop);
        // Exactly the price, the lowest balance that may still buy; it must end at 0 and not lead
        // to the coin shop.
        SetCoins(pack.cost[2]);
        TapOn(Widget(*shop, "Frame/Option2/BuyButton"));
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(shop->numCoinsText->text, "0");
        EXPECT_EQ(Stock(BoosterType::Switch), stockBefore + pack.Amount[2]);
        EXPECT_EQ(Profile().BoosterStock(BoosterType::Bomb), 0);
        // The HUD button shows the new stock.
        EXPECT_TRUE(button->amountGroup->ActiveSelf());
        EXPECT_FALSE(button->moreGroup->ActiveSelf());
        EXPECT_EQ(button->amountText->text, std::to_string(stockBefore + pack.Amount[2]));
        EXPECT_TRUE(shop->coinParticles->IsAlive());
        EXPECT_TRUE(IsPlaying("CoinsPopButton"));
        // The shop has left the list but its object is still read above, so these checks belong
        // before the one-second run that lets it finish closing.
        EXPECT_TRUE(scene->currentPopups.empty());
        RunFor(1.0f);
    }
}

TEST_F(ShopsTest, OneCoinShortTheBoosterShopSendsThePlayerToTheCoinShopAndBackToTheSameBooster) {
    Game::UI::BuyBoosterButton* button = HudButton(BoosterType::Switch);
    auto* shop = OpenBoosterShop(*button);
    const BoostersInfo pack = Switch(*shop);
    // The highest balance that must be refused, one below the price of the middle pack.
    SetCoins(pack.cost[1] - 1);
    EXPECT_TRUE(TapAndHear(Widget(*shop, "Frame/Option1/BuyButton"), "Button"));
    RunFor(0.5f);
    // One popup, not two: the coin shop has taken the booster shop's place.
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    auto* coinShop = Top<BuyCoinsPopup>();
    ASSERT_NE(coinShop, nullptr);
    EXPECT_EQ(Coins(), pack.cost[1] - 1);  // nothing bought, nothing spent
    EXPECT_EQ(Stock(BoosterType::Switch), 0);
    EXPECT_TRUE(button->moreGroup->ActiveSelf());

    // One coin brings the balance to exactly the price, so the purchase after the return must
    // succeed and leave 0.
    Manager().coinsSystem->BuyCoins(1);
    TapOn(Widget(*coinShop, "Frame/CloseButton"));
    RunFor(0.5f);
    auto* back = Top<BuyBoostersPopup>();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    // The reopened shop must know the same HUD button, or the purchase below would not update its
    // badge.
    EXPECT_EQ(back->buyButton.Get(), button);
    EXPECT_EQ(back->boosterNameText->text, "Switch Booster");
    EXPECT_EQ(back->numCoinsText->text, std::to_string(pack.cost[1]));
    TapOn(Widget(*back, "Frame/Option1/BuyButton"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Stock(BoosterType::Switch), pack.Amount[1]);
    EXPECT_EQ(button->amountText->text, std::to_string(pack.Amount[1]));
}

TEST_F(ShopsTest, ASecondPackPressedBeforeTheShopHasClosedBuysNothingMore) {
    Game::UI::BuyBoosterButton* button = HudButton(BoosterType::Bomb);
    auto* shop = OpenBoosterShop(*button);
    const BoostersInfo pack = *shop->InfoFor(BoosterType::Bomb);
    // The handlers are called with no frame in between, so the second and third reach a shop that
    // is already closing. Only the first may change the coins and the stock.
    shop->OnBuyButtonPressed1(0);
    shop->OnBuyButtonPressed1(1);
    shop->OnBuyButtonPressed();
    EXPECT_EQ(Coins(), 300 - pack.cost[0]);
    EXPECT_EQ(Stock(BoosterType::Bomb), pack.Amount[0]);
}

TEST_F(ShopsTest, TheSinglePackUsesTheConfigurationsAmountAndCost) {
    Game::UI::BuyBoosterButton* button = HudButton(BoosterType::Bomb);
    // This handler takes its amount and price from the configuration, unlike the three numbered
    // packs, which use the popup's table. From 300 coins, 200 are spent and 100 remain.
    OpenBoosterShop(*button)->OnBuyButtonPressed();  // 3 bombs for 200
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Stock(BoosterType::Bomb), 3);
}

TEST_F(ShopsTest, OutsideTheGameSceneTheBoosterShopOnlyCloses) {
    // A bare scene on the same canvas stands in for a screen other than the game; the popup is
    // opened on it directly instead of through the fixture's scene.
    auto* plain = world.CreateObject("MapScene")->AddComponent<Core::BaseScene>();
    plain->canvas = canvas;
    world.Step(dt);
    plain->OpenPopup<BuyBoostersPopup>(kBuyBoostersPopupPath,
                                       [](BuyBoostersPopup& shop) { shop.ShowBooster(BoosterType::Lollipop); });
    RunFor(0.3f);
    ASSERT_EQ(plain->currentPopups.size(), 1u);
    // Coins and stock must stay as they were, although the press closes the popup.
    plain->currentPopups.back()->GetComponent<BuyBoostersPopup>()->OnBuyButtonPressed1(0);
    RunFor(1.0f);
    EXPECT_TRUE(plain->currentPopups.empty());
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Stock(BoosterType::Lollipop), 0);
}

TEST_F(ShopsTest, TheLivesShopAtThreeLivesShowsThemAndTheTimerAndARefillFillsAllFive) {
    // Two of five lives go, which leaves three and starts the countdown at 30:00.
    Manager().livesSystem->RemoveLife();
    Manager().livesSystem->RemoveLife();
    auto* shop = Open<BuyLivesPopup>(kBuyLivesPopupPath);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->LivesShown(), 3);
    EXPECT_TRUE(shop->nextToFileText->ActiveSelf());
    EXPECT_EQ(shop->timeToNextLifeText->text, "30:00");
    EXPECT_EQ(shop->refillCostText->text, "120");
    EXPECT_EQ(shop->numCoinsText->text, "300");
    EXPECT_TRUE(shop->RefillEnabled());
    EXPECT_TRUE(shop->refillButton->interactable);
    // Just over one second, so the timer has surely passed one tick and reads 29:59, not yet
    // 29:58.
    RunFor(1.1f);
    EXPECT_EQ(shop->timeToNextLifeText->text, "29:59");

    // The tap is spelled out instead of using TapOn, to look at the animators 0.15 s after the
    // release, while the new lives are still popping in.
    const Engine::Vec2 at = canvas->CanvasToScreen(shop->refillButton->GetComponent<Engine::RectTransform>()->CanvasPosition());
    world.input.QueuePointerDown(at);
    world.Step(dt);
    world.input.QueuePointerUp(at);
    RunFor(0.15f);
    // The two new lives pop in; the three there already stay still.
    for (std::size_t i = 0; i < 5; ++i) {
        // Indexes 0 to 2 were already full; only 3 and 4 may be playing.
        EXPECT_EQ(shop->lifeImages[i]->GetComponent<Engine::Animator>()->IsPlaying(), i >= 3) << "life " << i;
    }
    RunFor(0.1f);
    EXPECT_EQ(Manager().livesSystem->Lives(), 5);
    // 300 coins less the refill price of 120.
    EXPECT_EQ(Coins(), 180);
    EXPECT_EQ(shop->numCoinsText->text, "180");
    EXPECT_EQ(shop->LivesShown(), 5);
    EXPECT_TRUE(shop->lifeParticles->IsAlive());
    EXPECT_TRUE(IsPlaying("BuyPopButton"));
    EXPECT_FALSE(shop->RefillEnabled());
    EXPECT_FALSE(shop->refillButton->interactable);
    EXPECT_EQ(shop->refillButtonImage->texture, shop->refillButtonDisabledSprite);
    EXPECT_FALSE(shop->nextToFileText->ActiveSelf());
    EXPECT_EQ(shop->timeToNextLifeText->text, "");
    EXPECT_TRUE(shop->livesFullText->ActiveSelf());
    // A disabled refill takes no more taps.
    RunFor(0.6f);
    TapOn(*shop->refillButton->gameObject);
    // 180 coins would pay for another refill, so a press that got through would show here as 60.
    EXPECT_EQ(Coins(), 180);
    EXPECT_EQ(scene->currentPopups.size(), 1u);
}

TEST_F(ShopsTest, TheLivesShopAtFullLivesOffersNoRefill) {
    auto* shop = Open<BuyLivesPopup>(kBuyLivesPopupPath);
    EXPECT_EQ(shop->LivesShown(), 5);
    EXPECT_FALSE(shop->RefillEnabled());
    EXPECT_FALSE(shop->nextToFileText->ActiveSelf());
    EXPECT_TRUE(shop->livesFullText->ActiveSelf());
}

TEST_F(ShopsTest, AGameWithThreeLivesShowsThreePictures) {
    // Both values are set before opening. The popup holds five pictures and must hide the two
    // above the maximum, and three lives must count as full, so no refill is offered.
    Manager().gameConfig.maxLives = 3;
    Profile().SetLives(3);
    auto* shop = Open<BuyLivesPopup>(kBuyLivesPopupPath);
    int shown = 0;
    for (const auto& life : shop->lifeImages) shown += life->gameObject->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(shop->LivesShown(), 3);
    EXPECT_FALSE(shop->RefillEnabled());
}

TEST_F(ShopsTest, ShortOfCoinsTheLivesShopGoesToTheCoinShopAndComesBack) {
    Profile().SetLives(0);
    // One coin below the refill price of 120.
    SetCoins(119);
    auto* shop = Open<BuyLivesPopup>(kBuyLivesPopupPath);
    EXPECT_EQ(shop->LivesShown(), 0);
    TapOn(*shop->refillButton->gameObject);
    RunFor(0.5f);
    ASSERT_NE(Top<BuyCoinsPopup>(), nullptr);
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(Manager().livesSystem->Lives(), 0);
    EXPECT_EQ(Coins(), 119);
    // Closed by a direct call instead of its button; the way back to the lives shop must work the
    // same.
    Top<BuyCoinsPopup>()->Close();
    RunFor(0.5f);
    ASSERT_NE(Top<BuyLivesPopup>(), nullptr);
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(Manager().livesSystem->Lives(), 0);
}

TEST_F(ShopsTest, OutOfLivesTheLosePopupsReplayGoesThroughTheLivesShopAndThenPlaysAgain) {
    Profile().SetLives(0);
    auto* lose = Open<LosePopup>(kLosePopupPath);
    TapOn(Widget(*lose, "Frame/ReplayButton"));
    RunFor(0.3f);
    auto* shop = Top<BuyLivesPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->LivesShown(), 0);
    TapOn(*shop->refillButton->gameObject);
    EXPECT_EQ(Profile().Lives(), 5);
    EXPECT_EQ(Coins(), 180);
    TapOn(Widget(*shop, "Frame/CloseButton"));
    RunFor(0.6f);
    // Here the very same lose popup is on top again: the lives shop opened over it and did not
    // replace it, so the pointer from the start is still good.
    ASSERT_EQ(Top<LosePopup>(), lose);
    TapOn(Widget(*lose, "Frame/ReplayButton"));
    EXPECT_EQ(scene->restartCalls, 1);
}

TEST_F(ShopsTest, ClosedShopsStopListeningToLivesAndCoins) {
    // Listener counts before a shop opens; each shop must bring them back to these numbers once
    // closed.
    const std::size_t lives = Manager().livesSystem->onCountdownUpdated.Count();
    const std::size_t coins = Manager().coinsSystem->onCoinsUpdated.Count();
    for (const char* path : {kBuyLivesPopupPath, kBuyCoinsPopupPath}) {
        SCOPED_TRACE(path);
        auto* shop = Open<Core::Popup>(path);
        // The counts are added up because a shop need not listen to both events; either one going
        // up is enough.
        EXPECT_GT(Manager().livesSystem->onCountdownUpdated.Count() + Manager().coinsSystem->onCoinsUpdated.Count(), lives + coins);
        shop->Close();
        RunFor(1.0f);
        EXPECT_EQ(Manager().livesSystem->onCountdownUpdated.Count(), lives);
        // Compared with the count of the other countdown event, so anything outside the shops that
        // listens to one of the two must listen to both.
        EXPECT_EQ(Manager().livesSystem->onCountdownFinished.Count(), lives);
        EXPECT_EQ(Manager().coinsSystem->onCoinsUpdated.Count(), coins);
    }
}

TEST_F(ShopsTest, TheCoinShopHasOneRowPerConfiguredPackInOrderTopToBottom) {
    auto* shop = Open<BuyCoinsPopup>(kBuyCoinsPopupPath);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->numCoinsText->text, "300");
    const auto rows = shop->iapItemsParent->transform.Children();
    ASSERT_EQ(rows.size(), 3u);
    const char* ids[] = {"coins100", "coins1200", "coins14000"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* row = rows[i]->gameObject->GetComponent<IapRow>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->cachedItem.storeId, ids[i]);
        EXPECT_EQ(row->buyCoinsPopup.Get(), shop);
        if (i > 0) {
            // The y axis points up, so a row further down has the smaller y.
            EXPECT_LT(rows[i]->localPosition.y, rows[i - 1]->localPosition.y);
        }
    }
}

TEST_F(ShopsTest, ManyPacksStackWithoutOverlapAndScrollWhileNoneSaySo) {
    // A reference to the live configuration: the last pack is repeated until there are nine, and
    // the same list is emptied below for the second opening.
    auto& packs = Manager().gameConfig.iapItems;
    while (packs.size() < 9) packs.push_back(packs.back());
    auto* shop = Open<BuyCoinsPopup>(kBuyCoinsPopupPath);
    EXPECT_FALSE(shop->noItemsText->ActiveSelf());
    const auto* content = shop->iapItemsParent->GetComponent<Engine::RectTransform>();
    const auto rows = shop->iapItemsParent->transform.Children();
    ASSERT_EQ(rows.size(), 9u);
    const float contentTop = content->LocalRect().max.y;
    float lastBottom = contentTop;
    for (Engine::Transform* row : rows) {
        const auto* rect = row->gameObject->GetComponent<Engine::RectTransform>();
        // Row position plus the row's own rectangle gives its edges in the content's space, where
        // they can be compared with the row above and with the content's bounds.
        const float top = row->localPosition.y + rect->LocalRect().max.y;
        const float bottom = row->localPosition.y + rect->LocalRect().min.y;
        EXPECT_LE(top, lastBottom + 1e-3f);
        EXPECT_GE(bottom, content->LocalRect().min.y - 1e-3f);  // inside the content, which scrolls
        lastBottom = bottom;
    }
    // The content must be taller than the parent it sits in, otherwise there would be nothing to
    // scroll.
    EXPECT_GT(content->size.y, shop->iapItemsParent->transform.Parent()->gameObject->GetComponent<Engine::RectTransform>()->size.y);
    shop->Close();
    RunFor(1.0f);

    packs.clear();
    shop = Open<BuyCoinsPopup>(kBuyCoinsPopupPath);
    EXPECT_TRUE(shop->iapItemsParent->transform.Children().empty());
    EXPECT_TRUE(shop->noItemsText->ActiveSelf());
}

TEST_F(ShopsTest, ARowShowsItsCoinsPileBadgesDiscountAndConfiguredPrice) {
    struct Case {
        IapItem item;
        bool popular, best, discount;
        const char* coins;
        const char* discountText;
    };
    // Case b shows "2,500" and a "25%" badge. Case c is marked both popular and best value, and
    // only the popular badge may show; its discount of -5 must hide the discount badge, as 0 does
    // in case a. Prices are shown exactly as configured, whatever the currency or format.
    const Case cases[] = {
        {{"a", 100, 0, false, false, CoinIcon::VerySmall, "$0.99"}, false, false, false, "100", ""},
        {{"b", 2500, 25, false, true, CoinIcon::MediumLarge, "$19.99"}, false, true, true, "2,500", "25%"},
        {{"c", 14000, -5, true, true, CoinIcon::VeryLarge, "99,99 €"}, true, false, false, "14,000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.storeId);
        // The row is built on its own, without a shop around it, so Fill has to work without one.
        Engine::GameObject* object = world.Instantiate(Content::BuildIapRow, "Row", canvas->gameObject);
        auto* row = object->GetComponent<IapRow>();
        row->Fill(c.item);
        EXPECT_EQ(row->numCoinsText->text, c.coins);
        EXPECT_EQ(row->mostPopular->ActiveSelf(), c.popular);
        EXPECT_EQ(row->bestValue->ActiveSelf(), c.best);
        EXPECT_EQ(row->discount->ActiveSelf(), c.discount);
        if (c.discount) {
            EXPECT_EQ(row->discountText->text, c.discountText);
        }
        EXPECT_EQ(row->coinsImage->texture, row->coinIcons[static_cast<std::size_t>(c.item.coinIcon)]);
        EXPECT_EQ(row->priceText->text, c.item.price);
        // Either badge is enough for the highlighted card.
        EXPECT_EQ(row->cardImage->texture, c.popular || c.best ? row->highlightedCardSprite : row->cardSprite);
        world.Destroy(object);
    }
}

TEST_F(ShopsTest, ARowAsksTheStoreForItsPackAndWithoutAStoreOnlySounds) {
    std::vector<std::string> started;
    auto* shop = Open<BuyCoinsPopup>(kBuyCoinsPopupPath);
    Engine::GameObject& secondRow = *shop->iapItemsParent->transform.Children()[1]->gameObject;
    // No store is set yet, so the press may only play its sound.
    EXPECT_TRUE(TapAndHear(*secondRow.transform.Find("PurchaseButton")->gameObject, "Button"));
    EXPECT_EQ(Coins(), 300);

    auto store = std::make_unique<RecordingStore>();
    // Must come before the move below, which leaves `store` empty.
    store->started = &started;
    Manager().iapManager = std::move(store);
    RunFor(0.6f);
    TapOn(*secondRow.transform.Find("PurchaseButton")->gameObject);
    // Exactly one id: the earlier press was not kept for later, and this one was not sent twice.
    EXPECT_EQ(started, std::vector<std::string>{"coins1200"});
    EXPECT_EQ(Coins(), 300);  // the store adds the coins when it confirms
    // The manager outlives this test body, while the store points to the local `started`, so the
    // store is removed first.
    Manager().iapManager.reset();
}

TEST_F(ShopsTest, CoinsArrivingWhileTheCoinShopIsOpenShowWithCoinsAndSound) {
    auto* shop = Open<BuyCoinsPopup>(kBuyCoinsPopupPath);
    // Quiet at first, so the check below proves that the arriving coins set the particles off.
    EXPECT_FALSE(shop->coinsParticles->IsAlive());
    Manager().coinsSystem->BuyCoins(1200);
    EXPECT_EQ(shop->numCoinsText->text, "1,500");
    EXPECT_TRUE(shop->coinsParticles->IsAlive());
    EXPECT_TRUE(IsPlaying("CoinsPopButton"));
}

TEST_F(ShopsTest, TheContinueOfferGoesToTheCoinShopAndBackWithTheNewBalance) {
    SetCoins(50);
    auto* offer =
        Open<NoMovesOrTimePopup>(kNoMovesOrTimePopupPath, [this](NoMovesOrTimePopup& p) { p.SetGameScene(*scene); });
    TapOn(Widget(*offer, "Frame/PlayButton"));
    RunFor(0.5f);
    auto* coinShop = Top<BuyCoinsPopup>();
    ASSERT_NE(coinShop, nullptr);
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    Manager().coinsSystem->BuyCoins(100);
    TapOn(Widget(*coinShop, "Frame/CloseButton"));
    RunFor(0.5f);
    auto* back = Top<NoMovesOrTimePopup>();
    ASSERT_NE(back, nullptr);
    // 50 coins plus the 100 just bought. Continuing costs 100, which leaves the 50 checked at the
    // end.
    EXPECT_EQ(back->numCoinsText->text, "150");
    TapOn(Widget(*back, "Frame/PlayButton"));
    // The offer that came back must have its game scene again, or the press could not reach it.
    EXPECT_EQ(scene->continueCalls, 1);
    EXPECT_EQ(Coins(), 50);
}

} // namespace
} // namespace Tavrel::Tests
