/*
 * Opens three shop popups in a simulated world, lets some game time pass, checks the labels
 * against their rectangles and writes the frame to a PNG. The pictures are compared with nothing:
 * a test fails only when a popup doesn't open, a label overflows or the file can't be written.
 * State is set before a popup opens where the popup has to show it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Screenshot.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "game/common/LivesSystem.h"
#include "game/popups/BuyBoostersPopup.h"
#include "game/popups/BuyCoinsPopup.h"
#include "game/popups/BuyLivesPopup.h"
#include "game/popups/PopupPaths.h"
#include "support/ShopFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Popups;

// The shops as the player sees them with the shipped configuration, saved as pictures for a
// look by eye (M3_SCREENSHOT_DIR picks the folder; the temporary folder by default).
class ShopScreenshotTest : public ShopFixture {
protected:
    std::string Configuration() const override {
        // A file that cannot be opened raises no error here; the stream stays empty and the method
        // returns an empty string.
        std::ifstream file(std::string(M3_SOURCE_ASSETS) + "/game_configuration.json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Every label of the popup fits its rectangle once drawn (shrunk where it must).
    static void ExpectTextsFit(const Core::Popup& popup) {
        for (const Engine::Text* text : popup.gameObject->GetComponentsInChildren<Engine::Text>(false)) {
            if (text->text.empty()) continue;
            const Engine::TextRaster& raster = text->RasterFor(1.0f);
            const Engine::Vec2 box = text->GetComponent<Engine::RectTransform>()->size;
            // Two units of slack: a label in a box 60 wide may measure up to 62.
            EXPECT_LE(raster.blockWidth, box.x + 2.0f) << text->gameObject->name << ": " << text->text;
            EXPECT_LE(raster.blockHeight, box.y + 2.0f) << text->gameObject->name << ": " << text->text;
        }
    }

    std::filesystem::path Save(const std::string& name) {
        const char* folder = std::getenv("M3_SCREENSHOT_DIR");
        // An unset variable falls back to the temporary folder, while one set to an empty string
        // gives a path relative to the working directory.
        const auto path = std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path().string()) / name;
        std::string error;
        EXPECT_TRUE(Engine::SaveScreenshot(world, path.string(), 540, 960, &error)) << error;
        return path;
    }
};

TEST_F(ShopScreenshotTest, TheBoosterShopShowsTheBoosterAndItsThreePacks) {
    auto* shop = Open<BuyBoostersPopup>(kBuyBoostersPopupPath);
    ASSERT_NE(shop, nullptr);
    RunFor(0.6f);
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        shop->ShowBooster(static_cast<Game::Common::BoosterType>(type));
        ExpectTextsFit(*shop);
    }
    // Chosen again, so the picture doesn't depend on the type the loop ended with.
    shop->ShowBooster(Game::Common::BoosterType::ColorBomb);  // the longest description
    Save("m3_booster_shop.png");
}

TEST_F(ShopScreenshotTest, TheLivesShopShowsTheLivesLeftAndTheTimerThenTheRefill) {
    // At full lives the shop offers no refill, so lives are lost first.
    Manager().livesSystem->RemoveLife();
    Manager().livesSystem->RemoveLife();
    auto* shop = Open<BuyLivesPopup>(kBuyLivesPopupPath);
    ASSERT_NE(shop, nullptr);
    RunFor(0.6f);
    ExpectTextsFit(*shop);
    Save("m3_lives_shop.png");
    shop->OnRefillButtonPressed();
    RunFor(0.3f);
    ExpectTextsFit(*shop);
    Save("m3_lives_shop_refilled.png");
}

TEST_F(ShopScreenshotTest, TheCoinShopListsEveryPack) {
    // A balance and a price longer than any shipped.
    SetCoins(12345678);
    // Changed before opening, because the rows are filled from the configuration when the shop
    // opens.
    Manager().gameConfig.iapItems[0].price = "1 234,99 zł";
    auto* shop = Open<BuyCoinsPopup>(kBuyCoinsPopupPath);
    ASSERT_NE(shop, nullptr);
    RunFor(0.6f);
    ExpectTextsFit(*shop);
    Save("m3_coin_shop.png");
}

} // namespace
} // namespace Tavrel::Tests
