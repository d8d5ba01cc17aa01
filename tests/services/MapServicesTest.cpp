// The wheel and the rewarded video as the player meets them on the real level map.
#include <gtest/gtest.h>

#include "core/AnimatedButton.h"
#include "engine/UIText.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/FortuneWheelManager.h"
#include "game/popups/RewardedPopup.h"
#include "game/popups/SpinWheelButton.h"
#include "game/scenes/LevelScene.h"
#include "services/AdCard.h"
#include "support/ServicesFixture.h"

namespace Tavrel::Tests {
namespace {

using Game::Popups::AlertPopup;
using Game::Popups::FortuneWheelManager;
using Game::Popups::RewardedPopup;
using Game::Scenes::LevelScene;

class MapServicesTest : public ServicesTest {
protected:
    // Enters the real map from the stand-in scene of the fixture.
    static LevelScene& EnterMap(GameRun& run) {
        run.providers.ads->Initialize("match3", true);  // as the home scene does
        run.world.LoadScene("LevelScene");
        run.RunFor(1.5f);
        auto* map = run.world.FindObjectOfType<LevelScene>();
        if (!map) throw std::runtime_error("no map");
        return *map;
    }
    template <class T>
    static T* TopOf(LevelScene& map) {
        if (map.currentPopups.empty()) return nullptr;
        Engine::GameObject* top = map.currentPopups.back().Get();
        return top ? top->GetComponent<T>() : nullptr;
    }
};

TEST_F(MapServicesTest, TheSpinButtonOpensTheWheelAndItsRewardLandsOnTheMap) {
    GameRun run(Profile());
    LevelScene& map = EnterMap(run);
    Engine::GameObject* button = map.spinWheelButton.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveSelf());  // never spun
    run.Tap(*button);
    run.RunFor(0.3f);
    auto* wheel = TopOf<FortuneWheelManager>(map);
    ASSERT_NE(wheel, nullptr);
    run.Tap(*wheel->priceButton->gameObject);
    EXPECT_EQ(run.Profile().Spinned(), 1);
    EXPECT_FALSE(run.Profile().Spin().empty());  // the map's button kept the moment
    run.RunFor(5.0f);
    auto* reward = TopOf<RewardedPopup>(map);
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->bodyText->text.empty());
}

TEST_F(MapServicesTest, TheVideoButtonPaysAWatchedVideoOnly) {
    GameRun run(Profile());
    LevelScene& map = EnterMap(run);
    Engine::GameObject* button = map.rewardedAdButton.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveSelf());
    // Closed early: nothing.
    run.Tap(*button);
    auto* card = run.Find<Services::AdCard>();
    ASSERT_NE(card, nullptr);
    run.RunFor(2.0f);
    run.Tap(*card->closeButton);
    EXPECT_EQ(run.Coins(), 300);
    EXPECT_TRUE(map.currentPopups.empty());
    // Watched to the end: 25 coins and the alert, over the map.
    run.Tap(*button);
    card = run.Find<Services::AdCard>();
    ASSERT_NE(card, nullptr);
    run.RunFor(5.1f);
    run.Tap(*card->closeButton);
    run.RunFor(0.3f);
    EXPECT_EQ(run.Coins(), 325);
    auto* alert = TopOf<AlertPopup>(map);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleText->text, "Reward");
}

} // namespace
} // namespace Tavrel::Tests
