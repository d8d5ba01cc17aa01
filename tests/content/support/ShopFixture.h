/*
 * Prepares the shop tests: it supplies a shop configuration through the virtual Configuration(),
 * registers the shop templates, and reads and sets the player's coins through the coins system.
 */
#pragma once

#include <string>

#include "content/ShopTemplates.h"
#include "GamePopupFixture.h"

namespace Tavrel::Tests {

// The shops over the fake game scene, with a configuration that sells three coin packs.
class ShopFixture : public GamePopupFixture {
protected:
    static constexpr const char* kShopConfiguration =
        R"({"maxLives": 5, "timeToNextLife": 1800, "livesRefillCost": 120, "initialCoins": 300,
            "numExtraMoves": 5, "extraMovesCost": 100, "numExtraTime": 15, "extraTimeCost": 120,
            "ingameBoosterAmount": {"Bomb": 3}, "ingameBoosterCost": {"Bomb": 200, "Switch": 150},
            "iapItems": [
              {"storeId": "coins100", "numCoins": 100, "discount": 0, "mostPopular": false, "bestValue": false,
               "coinIcon": "VerySmall", "price": "$0.99"},
              {"storeId": "coins1200", "numCoins": 1200, "discount": 25, "mostPopular": true, "bestValue": true,
               "coinIcon": "MediumLarge", "price": "$9.99"},
              {"storeId": "coins14000", "numCoins": 14000, "discount": 40, "mostPopular": false, "bestValue": true,
               "coinIcon": "VeryLarge", "price": "99,99 €"}
            ]})";

    std::string Configuration() const override { return kShopConfiguration; }

    // The base set-up runs first; the shop templates then go into the world's resources, so they
    // are registered before a test body starts.
    void SetUp() override {
        GamePopupFixture::SetUp();
        Content::RegisterShopTemplates(world.resources);
    }

    int Coins() { return Manager().coinsSystem->Coins(); }
    // Spends the whole balance and then buys the wanted number, so the old balance does not
    // matter: from 300, SetCoins(50) spends 300 and buys 50.
    void SetCoins(int coins) {
        Manager().coinsSystem->SpendCoins(Coins());
        Manager().coinsSystem->BuyCoins(coins);
    }
};

} // namespace Tavrel::Tests
