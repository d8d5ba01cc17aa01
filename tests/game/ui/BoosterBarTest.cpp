/*
 * Checks how the booster bar's buttons reflect a level's offer and the stock kept in preferences,
 * and what a press on them leads to. SetUp builds a bar with four buttons sharing one fake scene
 * and runs a frame; a test then hands over a level with SetData. Stock lives under the
 * num_boosters_ keys, whose suffix is the numeric value of the BoosterType. Tests write those keys
 * directly, then read the badges back through Shows or the presses through the scene's call log.
 */
#include "game/ui/BoosterBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "game/common/Level.h"
#include "game/ui/BuyBoosterButton.h"
#include "game/ui/IBoosterScene.h"
#include "tests/game/ui/HudFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
using namespace Game::UI;
using Engine::GameObject;

// Stands in for the game scene and logs each request as a verb and the booster's number, so "arm
// 0" is a bomb being armed and "shop 2" the shop opened for switches.
class FakeBoosterScene : public IBoosterScene {
public:
    bool blocked = false;
    std::vector<std::string> calls;

    bool IsBoosterInputBlocked() const override { return blocked; }
    void EnableBoosterMode(BuyBoosterButton& button) override {
        calls.push_back("arm " + std::to_string(static_cast<int>(button.boosterType)));
    }
    void OpenBuyBoostersPopup(BuyBoosterButton& button) override {
        calls.push_back("shop " + std::to_string(static_cast<int>(button.boosterType)));
    }
};

class BoosterBarTest : public HudFixture {
protected:
    BoosterBar* bar = nullptr;
    FakeBoosterScene scene;

    void SetUp() override {
        HudFixture::SetUp();
        GameObject* root = UiObject("BoosterBar", nullptr, {1080, 240});
        bar = root->AddComponent<BoosterBar>();
        // The bar's order is not the enum's: button1 holds the lollipop, whose value is 1, and
        // button2 the bomb, whose value is 0. Go through Button(type) rather than counting
        // positions.
        bar->button1 = MakeButton(root, BoosterType::Lollipop);
        bar->button2 = MakeButton(root, BoosterType::Bomb);
        bar->button3 = MakeButton(root, BoosterType::Switch);
        bar->button4 = MakeButton(root, BoosterType::ColorBomb);
        Frame();
    }

    // The engine button goes on the same object as the booster button, which is what lets a Click
    // on it end in OnButtonPressed. The two badges are siblings, and the stock text sits inside
    // the amount badge.
    BuyBoosterButton* MakeButton(GameObject* parent, BoosterType type) {
        GameObject* object = UiObject("Booster", parent, {160, 160});
        object->AddComponent<Engine::Button>();
        GameObject* amount = UiObject("Amount", object);
        GameObject* more = UiObject("More", object);
        auto* button = object->AddComponent<BuyBoosterButton>();
        button->boosterType = type;
        button->gameScene = &scene;
        button->amountGroup = amount;
        button->moreGroup = more;
        button->amountText = UiObject("Text", amount)->AddComponent<Engine::Text>();
        return button;
    }

    BuyBoosterButton& Button(BoosterType type) {
        switch (type) {
        case BoosterType::Lollipop: return *bar->button1;
        case BoosterType::Bomb: return *bar->button2;
        case BoosterType::Switch: return *bar->button3;
        case BoosterType::ColorBomb: return *bar->button4;
        }
        return *bar->button1;
    }
    // What a button shows: "hidden", "more" or its stock.
    std::string Shows(BoosterType type) {
        BuyBoosterButton& b = Button(type);
        if (!b.gameObject->ActiveSelf()) return "hidden";
        if (b.moreGroup->ActiveSelf() && !b.amountGroup->ActiveSelf()) return "more";
        if (b.amountGroup->ActiveSelf() && !b.moreGroup->ActiveSelf()) return b.amountText->text;
        // Anything but exactly one active badge ends here, and the result equals none of the
        // strings the tests expect.
        return "both badges";
    }
    static Level Offering(std::vector<BoosterType> offered) {
        Level level;
        // Each type gets an explicit false first, so a booster left out of the offer is present in
        // the map as not offered.
        for (BoosterType t : {BoosterType::Bomb, BoosterType::Lollipop, BoosterType::Switch, BoosterType::ColorBomb}) {
            level.availableBoosters[t] = false;
        }
        for (BoosterType t : offered) level.availableBoosters[t] = true;
        return level;
    }
};

TEST_F(BoosterBarTest, OfferedOrOwnedBoostersShowTheirStockAndTheFirstOneIsFree) {
    Prefs().SetInt("num_boosters_1", 3);  // lollipops bought earlier
    Prefs().SetInt("num_boosters_2", 0);  // switches owned once, all used
    bar->SetData(Offering({BoosterType::Bomb}));

    // The bomb is offered and has no stored key, so it starts with a stock of 1. The switch is not
    // offered but its key exists, which is enough to show it, and at 0 it shows "more". The colour
    // bomb has neither, so it is hidden and no key is written for it.
    EXPECT_EQ(Prefs().GetInt("num_boosters_0"), 1);
    EXPECT_EQ(Shows(BoosterType::Bomb), "1");
    EXPECT_EQ(Shows(BoosterType::Lollipop), "3");
    EXPECT_EQ(Shows(BoosterType::Switch), "more");
    EXPECT_EQ(Shows(BoosterType::ColorBomb), "hidden");
    EXPECT_FALSE(Prefs().HasKey("num_boosters_3"));

    // The free booster comes once: used up, it stays used up on the next level.
    Prefs().SetInt("num_boosters_0", 0);
    bar->SetData(Offering({BoosterType::Bomb, BoosterType::ColorBomb}));
    EXPECT_EQ(Prefs().GetInt("num_boosters_0"), 0);
    EXPECT_EQ(Shows(BoosterType::Bomb), "more");
    EXPECT_EQ(Shows(BoosterType::ColorBomb), "1");
}

TEST_F(BoosterBarTest, APressArmsTheBoosterOrOpensTheShopWhenThereIsNone) {
    bar->SetData(Offering({BoosterType::Bomb, BoosterType::Lollipop, BoosterType::Switch, BoosterType::ColorBomb}));
    // SetData has just given the switch its free one, so emptying the stock afterwards shows that
    // a press goes by the count stored at that moment.
    Prefs().SetInt("num_boosters_2", 0);
    Button(BoosterType::Bomb).OnButtonPressed();
    Button(BoosterType::Switch).OnButtonPressed();
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"arm 0", "shop 2"}));

    // While the board pays out leftover moves or a booster is going off, presses do nothing.
    scene.calls.clear();
    scene.blocked = true;
    Button(BoosterType::Bomb).OnButtonPressed();
    Button(BoosterType::Switch).OnButtonPressed();
    EXPECT_TRUE(scene.calls.empty());

    // A tap on the engine button gets there too.
    scene.blocked = false;
    Button(BoosterType::ColorBomb).gameObject->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"arm 3"}));
}

} // namespace
} // namespace Tavrel::Tests
