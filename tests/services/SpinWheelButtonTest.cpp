/*
 * Checks when the spin button shows, driving it and the wheel popup through a GameRun over a
 * temporary profile. The fixture holds a fake clock, `now`, which MakeButton installs as the
 * platform's time, so a test lets hours pass by adding to it. The last spin's moment and the spin
 * count live in the profile: a test seeds them before MakeButton, or changes them and calls
 * CheckSpin again. The last test needs no game and covers the text form of a moment alone.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/UIFactory.h"
#include "engine/Platform.h"
#include "game/popups/FortuneWheelManager.h"
#include "game/popups/RewardedPopup.h"
#include "game/popups/SpinWheelButton.h"
#include "support/ServicesFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace std::chrono_literals;
using Game::Popups::FortuneWheelManager;
using Game::Popups::SpinWheelButton;

class SpinWheelButtonTest : public ServicesTest {
protected:
    std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'800'000'000);

    // The override reads `now` through the fixture at each call, so later changes to it take
    // effect without installing it again. The button and prices are filled in before the step, so
    // they are in place when the first frame runs.
    SpinWheelButton* MakeButton(GameRun& run) {
        run.world.platform.nowOverride = [this] { return now; };
        Engine::GameObject* holder = Engine::UIFactory::CreateElement(run.canvas->gameObject, "SpinHolder", {10, 10});
        auto* button = holder->AddComponent<SpinWheelButton>();
        button->button = Engine::UIFactory::CreateElement(holder, "SpinButton", {200, 200});
        button->price = {0, 100, 200};
        run.world.Step(GameRun::dt);
        return button;
    }
};

TEST_F(SpinWheelButtonTest, ThreeSpinsHideTheButtonUntilADayHasPassedSinceTheLast) {
    GameRun run(Profile());
    run.Profile().SetSpin(SpinWheelButton::DateText(now - 2h));
    run.Profile().SetSpinned(3);
    SpinWheelButton* button = MakeButton(run);
    EXPECT_FALSE(button->IsButtonShown());  // the map's own check
    now += 21h;  // 23 hours after the last spin
    button->CheckSpin();
    EXPECT_FALSE(button->IsButtonShown());
    EXPECT_EQ(run.Profile().Spinned(), 3);
    now += 2h;  // 25 hours after it
    button->CheckSpin();
    EXPECT_TRUE(button->IsButtonShown());
    EXPECT_EQ(run.Profile().Spinned(), 0);
}

TEST_F(SpinWheelButtonTest, NeverSpunOrUnreadableMomentsShowTheButton) {
    const struct {
        const char* spin;
        int spinnedAfter;
    } cases[] = {
        {"", 3},                          // never spun: shown, the count left alone
        {"0001-01-01 00:00:00", 3},       // the zero date
        {"12/25/2026 3:54:20 PM", 0},     // another form: taken as a window long gone
        {"2026-13-40 99:00:00", 0},
        {"garbage", 0},
    };
    GameRun run(Profile());
    SpinWheelButton* button = MakeButton(run);
    for (const auto& c : cases) {
        // Hidden again for each case, so that a shown button is CheckSpin's work and not left over
        // from the case before.
        button->button->SetActive(false);
        run.Profile().SetSpin(c.spin);
        run.Profile().SetSpinned(3);
        button->CheckSpin();
        EXPECT_TRUE(button->IsButtonShown()) << c.spin;
        EXPECT_EQ(run.Profile().Spinned(), c.spinnedAfter) << c.spin;
    }
}

TEST_F(SpinWheelButtonTest, EachSpinRecordsItsMomentAndTheThirdHidesTheButton) {
    GameRun run(Profile());
    // Well above the 300 that the three prices add up to (0 + 100 + 200).
    run.Profile().SetCoins(1000);
    SpinWheelButton* button = MakeButton(run);
    for (int spin = 1; spin <= 3; ++spin) {
        ASSERT_TRUE(button->IsButtonShown()) << spin;
        button->OnClick();
        run.RunFor(0.2f);
        auto* wheel = run.Top<FortuneWheelManager>();
        ASSERT_NE(wheel, nullptr) << spin;
        wheel->TurnWheel();
        EXPECT_EQ(run.Profile().Spin(), SpinWheelButton::DateText(now));
        EXPECT_EQ(run.Profile().Spinned(), spin);
        run.RunFor(5.0f);
        ASSERT_NE(run.Top<Game::Popups::RewardedPopup>(), nullptr);
        run.Top<Game::Popups::RewardedPopup>()->Close();
        run.RunFor(0.6f);
        // Gives every spin a different moment, so a text left over from the previous spin would
        // fail the next round's comparison.
        now += 1min;
    }
    EXPECT_FALSE(button->IsButtonShown());
}

TEST(SpinWheelDates, TheTextFormReadsBackToTheSameSecond) {
    // A whole number of seconds, since a fraction would be lost in the text and break the equality
    // below.
    const auto moment = std::chrono::system_clock::from_time_t(1'767'225'600);
    const auto back = SpinWheelButton::ParseDateText(SpinWheelButton::DateText(moment));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, moment);
    EXPECT_FALSE(SpinWheelButton::ParseDateText("2026-01-01 00:00:00 extra").has_value());
}

} // namespace
} // namespace Tavrel::Tests
