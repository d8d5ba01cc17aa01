#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Screenshot.h"
#include "game/common/LivesSystem.h"
#include "game/popups/BuyBoostersPopup.h"
#include "game/popups/BuyCoinsPopup.h"
#include "game/popups/BuyLivesPopup.h"
#include "support/ShopFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Popups;

// The shops as the player sees them with the shipped configuration, saved as pictures for a
// look by eye (M3_SCREENSHOT_DIR picks the folder; the temporary folder by default).
class ShopScreenshotTest : public ShopFixture {
protected:
    std::string Configuration() const override {
        std::ifstream file(std::string(M3_SOURCE_ASSETS) + "/game_configuration.json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path Save(const std::string& name) {
        const char* folder = std::getenv("M3_SCREENSHOT_DIR");
        const auto path = std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path().string()) / name;
        std::string error;
        EXPECT_TRUE(Engine::SaveScreenshot(world, path.string(), 540, 960, &error)) << error;
        return path;
    }
};

TEST_F(ShopScreenshotTest, TheBoosterShopShowsTheBoosterAndItsThreePacks) {
    auto* shop = Open<BuyBoostersPopup>(BuyBoostersPopup::kTemplatePath,
                                        [](BuyBoostersPopup& p) { p.ShowBooster(Game::Common::BoosterType::ColorBomb); });
    ASSERT_NE(shop, nullptr);
    RunFor(0.6f);
    Save("m3_booster_shop.png");
}

TEST_F(ShopScreenshotTest, TheLivesShopShowsTheLivesLeftAndTheTimerThenTheRefill) {
    Manager().livesSystem->RemoveLife();
    Manager().livesSystem->RemoveLife();
    auto* shop = Open<BuyLivesPopup>(BuyLivesPopup::kTemplatePath);
    ASSERT_NE(shop, nullptr);
    RunFor(0.6f);
    Save("m3_lives_shop.png");
    shop->OnRefillButtonPressed();
    RunFor(0.3f);
    Save("m3_lives_shop_refilled.png");
}

TEST_F(ShopScreenshotTest, TheCoinShopListsEveryPack) {
    ASSERT_NE(Open<BuyCoinsPopup>(BuyCoinsPopup::kTemplatePath), nullptr);
    RunFor(0.6f);
    Save("m3_coin_shop.png");
}

} // namespace
} // namespace Tavrel::Tests
