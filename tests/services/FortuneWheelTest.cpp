/*
 * Spins the fortune wheel in a GameRun and checks its price, its landing sector, its motion and
 * the reward it pays. The number of spins made, kept in the profile, decides both the price and
 * the angles the wheel may land on. A spin fixes _finalAngle at the start, turns for four seconds
 * and then opens a RewardedPopup, which pays when Set is called. SpinOnce runs that whole path for
 * the tests that compare several seeds, and the others drive the wheel step by step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/AnimatedButton.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/UIText.h"
#include "game/popups/FortuneWheelManager.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/RewardedPopup.h"
#include "game/popups/RewardWheel.h"
#include "support/ServicesFixture.h"

namespace Tavrel::Tests {
namespace {

using Game::Popups::FortuneWheelManager;
using Game::Popups::RewardedPopup;
using Game::Popups::RewardWheel;
using Game::Common::BoosterType;

class FortuneWheelTest : public ServicesTest {
protected:
    // Spins once from `spinsMade` with `coins`, and returns the sector the reward popup shows.
    struct Spin {
        // Stays -1 when the wheel did not open, a value outside the sectors 0 to 7, so the checks
        // on the sector fail as well.
        int sector = -1;
        int coinsAfterCharge = 0;
        std::string label;
        bool coinShown = false;
    };
    Spin SpinOnce(GameRun& run, int spinsMade, int coins, std::uint64_t seed) {
        // Seed, spin count and coins are set before the wheel opens, because its label is read
        // right after opening and the landing angle is drawn on the tap.
        run.world.random.Seed(seed);
        run.Profile().SetSpinned(spinsMade);
        run.Profile().SetCoins(coins);
        auto* wheel = run.Open<FortuneWheelManager>(Game::Popups::kSpinWheelPath);
        // EXPECT and an early return stand in for ASSERT, which cannot be used in a function that
        // returns a value.
        EXPECT_NE(wheel, nullptr);
        Spin out;
        if (!wheel) return out;
        out.label = wheel->priceButtonText->text;
        out.coinShown = wheel->coins->ActiveSelf();
        run.Tap(*wheel->priceButton->gameObject);
        out.coinsAfterCharge = run.Coins();
        // Taken while the wheel turns, since the sector is worked out from this angle and not read
        // from the popup.
        const float final = wheel->_finalAngle;
        // At rest after four seconds, the reward half a second later.
        run.RunFor(4.45f - 0.2f);
        EXPECT_EQ(run.Top<RewardedPopup>(), nullptr);
        run.RunFor(0.2f);
        auto* reward = run.Top<RewardedPopup>();
        EXPECT_NE(reward, nullptr);
        // fmod keeps the sign of its first argument, so the angle passed on lies above -360 and at
        // most at 0. A final angle of -1935 becomes -135, which is sector 5.
        out.sector = FortuneWheelManager::SectorAt(std::fmod(final, 360.0f));
        if (reward) reward->Close();
        // Gives the popup time to close before the caller opens the next wheel in the same run.
        run.RunFor(0.6f);
        return out;
    }
};

TEST(FortuneWheelRules, LandingAnglesRestOnTheSectorsOfTheTable) {
    // A landing angle a rests at -(a + 1800) mod 360 and gives sector (8 - a / 45) mod 8.
    for (int a = 45; a <= 360; a += 45) {
        // For a = 135 this is fmod(-1935, 360) = -135 and the sector is 8 - 3 = 5. For a = 360 it
        // is zero, and the outer modulo turns 8 - 8 into sector 0.
        const float resting = std::fmod(-(static_cast<float>(a) + 1800.0f), 360.0f);
        EXPECT_EQ(FortuneWheelManager::SectorAt(resting), (8 - a / 45) % 8) << a;
    }
    EXPECT_EQ(FortuneWheelManager::SectorAt(0.0f), 0);
    EXPECT_EQ(FortuneWheelManager::SectorAt(-44.0f), 0);  // only the table's angles name a sector
    // By the formula above these angles give sectors 7, 6, 5 and 4, the range the first spin is
    // held to below.
    EXPECT_EQ(FortuneWheelManager::LandingAngles(1), (std::vector<float>{45, 90, 135, 180}));
    // These give sectors 5, 4, 3, 2 and 0; 315, which would be sector 1, is left out. The same set
    // is allowed for the fourth spin below.
    EXPECT_EQ(FortuneWheelManager::LandingAngles(4), (std::vector<float>{135, 180, 225, 270, 360}));
    EXPECT_EQ(FortuneWheelManager::LandingAngles(9), (std::vector<float>{225, 270, 315, 360}));
    EXPECT_FLOAT_EQ(FortuneWheelManager::Smootherstep(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(FortuneWheelManager::Smootherstep(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(FortuneWheelManager::Smootherstep(1.0f), 1.0f);
    // The well-known curve 6t^5 - 15t^4 + 10t^3 gives about 0.0086 at 0.1. Plain smoothstep gives
    // 0.028 and would fail here.
    EXPECT_LT(FortuneWheelManager::Smootherstep(0.1f), 0.01f);  // slow start
}

TEST_F(FortuneWheelTest, TheFirstSpinEverIsFreeAndLandsOnSectorsSevenToFour) {
    GameRun run(Profile());
    std::set<int> sectors;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        // SpinOnce puts the spin count back to 0 each time, so all six seeds play a first spin.
        const Spin spin = SpinOnce(run, 0, 300, seed);
        EXPECT_EQ(spin.label, "Free");
        EXPECT_FALSE(spin.coinShown);
        EXPECT_EQ(spin.coinsAfterCharge, 300);
        EXPECT_EQ(run.Profile().Spinned(), 1);
        sectors.insert(spin.sector);
    }
    for (int s : sectors) EXPECT_TRUE(s >= 4 && s <= 7) << s;
    // Guards against a wheel that ignores the random numbers and always lands on the same sector.
    EXPECT_GT(sectors.size(), 1u);
}

TEST_F(FortuneWheelTest, TheFourthSpinCostsTheLastPriceAndLandsOnTheMiddleSectors) {
    GameRun run(Profile());
    std::set<int> allowed = {5, 4, 3, 2, 0};
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const Spin spin = SpinOnce(run, 3, 1000, seed);
        EXPECT_EQ(spin.label, "200");  // [0, 100, 200]: the index stops at the last price
        EXPECT_TRUE(spin.coinShown);
        EXPECT_EQ(spin.coinsAfterCharge, 800);
        EXPECT_EQ(run.Profile().Spinned(), 4);
        EXPECT_TRUE(allowed.count(spin.sector)) << spin.sector;
    }
}

TEST_F(FortuneWheelTest, TheWheelTurnsOnTheCurveAndShowsTheSectorItRestsOn) {
    GameRun run(Profile());
    auto* wheel = run.Open<FortuneWheelManager>(Game::Popups::kSpinWheelPath);
    ASSERT_NE(wheel, nullptr);
    wheel->TurnWheel();
    const float final = wheel->_finalAngle;
    // The smallest turn is the landing angle 45 plus five full turns of 1800, and it runs in the
    // negative direction.
    EXPECT_LE(final, -1845.0f);
    run.RunFor(2.0f);
    const float middle = wheel->wheel->transform.localRotation;
    // The curve is at 0.5 at half time. The margin is five percent of the whole turn, about 92
    // degrees for -1845, because the wheel is at its fastest here and one step moves it far.
    EXPECT_NEAR(middle, final * 0.5f, std::abs(final) * 0.05f);  // halfway at half time
    EXPECT_FALSE(wheel->TurnButton->interactable);
    run.RunFor(2.1f);
    EXPECT_FALSE(wheel->_isStarted);
    // The start angle of the next spin is cut to less than one turn, while the transform keeps the
    // full angle: -1935 is stored as -135.
    EXPECT_FLOAT_EQ(wheel->_startAngle, std::fmod(final, 360.0f));
    EXPECT_FLOAT_EQ(wheel->wheel->transform.localRotation, final);
    // A second press while it awards does nothing.
    const int spins = run.Profile().Spinned();
    wheel->TurnWheel();
    EXPECT_EQ(run.Profile().Spinned(), spins);
}

TEST_F(FortuneWheelTest, APaidSpinShortOfCoinsChargesNothingAndClosesTheWheel) {
    GameRun run(Profile());
    run.Profile().SetSpinned(1);
    run.Profile().SetCoins(99);
    auto* wheel = run.Open<FortuneWheelManager>(Game::Popups::kSpinWheelPath);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->priceButtonText->text, "100");
    wheel->TurnWheel();
    // Long enough for the wheel to close, which the last check needs.
    run.RunFor(0.7f);
    EXPECT_EQ(run.Coins(), 99);
    EXPECT_EQ(run.Profile().Spinned(), 1);
    EXPECT_EQ(run.Find<FortuneWheelManager>(), nullptr);
}

TEST_F(FortuneWheelTest, ClosingTheWheelWhileItTurnsStillPaysTheSpin) {
    GameRun run(Profile());
    auto* wheel = run.Open<FortuneWheelManager>(Game::Popups::kSpinWheelPath);
    ASSERT_NE(wheel, nullptr);
    wheel->TurnWheel();
    run.RunFor(1.0f);
    run.world.input.QueueBackKey();
    // Only 1.7 s after the start, well before the wheel would come to rest, so the reward must
    // come from the closing itself.
    run.RunFor(0.7f);
    auto* reward = run.Top<RewardedPopup>();
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->bodyText->text.empty());
}

TEST_F(FortuneWheelTest, TheRewardPopupPaysCoinsOrOneBooster) {
    GameRun run(Profile());
    struct Case {
        ::RewardType type;
        int count;
        int coins;                 // added
        int booster;               // the BoosterType that gains one, or -1
        const char* countText;
    };
    const Case cases[] = {
        {::RewardType::Coin50, 50, 50, -1, "+50"},
        {::RewardType::Coin2000, 2000, 2000, -1, "+2000"},
        {::RewardType::Lollipop, 1, 0, 1, "+1"},
        {::RewardType::Switch, 1, 0, 2, "+1"},
        {::RewardType::ColorBomb, 0, 0, 3, "+1"},
        {::RewardType::Bomb, 1, 0, 0, "+1"},
        {::RewardType::Coin20, 1, 0, -1, ""},  // a coin sector without coins pays nothing
    };
    for (const Case& c : cases) {
        const int coins = run.Coins();
        int stock[4];
        // Coins and stock are noted before Set, because Set itself pays. The checks stand before
        // the button press for the same reason.
        for (int b = 0; b < 4; ++b) stock[b] = run.Profile().BoosterStock(static_cast<BoosterType>(b));
        auto* popup = run.Open<RewardedPopup>(Game::Popups::kRewardedPopupPath);
        ASSERT_NE(popup, nullptr);
        popup->Set(RewardWheel::Reward{"Prize", nullptr, c.type, c.count});
        EXPECT_EQ(popup->bodyText->text, "Prize");
        EXPECT_EQ(popup->rewardedCountText->text, c.countText);
        EXPECT_EQ(run.Coins(), coins + c.coins) << static_cast<int>(c.type);
        for (int b = 0; b < 4; ++b) {
            // Compares all four stocks, so a booster added to the wrong kind fails too; with -1
            // none may change.
            EXPECT_EQ(run.Profile().BoosterStock(static_cast<BoosterType>(b)), stock[b] + (b == c.booster ? 1 : 0))
                << static_cast<int>(c.type) << " booster " << b;
        }
        popup->OnButtonPressed();
        run.RunFor(0.6f);
    }
    auto* popup = run.Open<RewardedPopup>(Game::Popups::kRewardedPopupPath);
    // This popup gets only a title and no Reward, and its count text is then expected to read +25.
    popup->SetTitle("Reward");
    EXPECT_EQ(popup->titleText->text, "Reward");
    EXPECT_EQ(popup->rewardedCountText->text, "+25");
}

} // namespace
} // namespace Tavrel::Tests
