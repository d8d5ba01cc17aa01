/*
 * Decides whether the fortune-wheel button may be seen, from two stored profile values: the text
 * of the last spin's moment and the count of spins used. CheckSpin does the deciding and leaves
 * the current time in serverTime; a click runs it and opens the wheel popup, whose spin event
 * leads to OnSpin. That stores serverTime as the new last spin and checks again, so a check has to
 * come before SetDate.
 */
#include "game/popups/SpinWheelButton.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/BaseScene.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "game/common/PlayerProfile.h"
#include "game/common/SceneNames.h"
#include "game/popups/FortuneWheelManager.h"
#include "game/popups/PopupPaths.h"

namespace Tavrel::Game::Popups {

using namespace std::chrono_literals;

std::string SpinWheelButton::DateText(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<SpinWheelButton::TimePoint> SpinWheelButton::ParseDateText(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n is not counted in the result, so six means all the numbers were read, and `used` then
    // tells where reading stopped: "2026-12-25 08:30:00x" gives 19 against a size of 20 and is
    // refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) != 6 ||
        used != static_cast<int>(text.size())) {
        return std::nullopt;
    }
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Minus one lets mktime work out whether daylight saving applied at that moment; a fixed 0
    // could shift summer times by an hour.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

void SpinWheelButton::Start() { CheckSpin(); }

bool SpinWheelButton::IsButtonShown() const {
    const Engine::GameObject* b = button.Get();
    return b && b->ActiveSelf();
}

void SpinWheelButton::ShowButton(bool shown) {
    if (Engine::GameObject* b = button.Get(); b && b->ActiveSelf() != shown) b->SetActive(shown);
}

void SpinWheelButton::OnClick() {
    // The map may have stood open past the 24 hours; an expired count is then zeroed before the
    // wheel opens.
    CheckSpin();
    Engine::GameObject* map = GetWorld().Find(Common::kLevelScene);
    Core::BaseScene* scene = map ? map->GetComponent<Core::BaseScene>() : nullptr;
    if (!scene) return;
    Engine::Handle<SpinWheelButton> self = this;
    scene->OpenPopup<FortuneWheelManager>(
        kSpinWheelPath,
        [self](FortuneWheelManager& wheel) {
            wheel.OnSpinned.AddListener([self] {
                if (SpinWheelButton* b = self.Get()) b->OnSpin();
            });
        },
        false);
}

void SpinWheelButton::CheckSpin() {
    Engine::World& world = GetWorld();
    // 1.
    serverTime = world.platform.Now();
    if (!world.HasPreferences()) {
        ShowButton(true);
        return;
    }
    Common::PlayerProfile profile(world);
    const std::string s = profile.Spin();
    // 2.
    if (s.empty() || s == kZeroDateText) {
        ShowButton(true);
        return;
    }
    // 3. A moment that cannot be read is taken as long past.
    const auto last = ParseDateText(s);
    // With three prices and a stored count of 3, a spin 5 hours ago hides the button, while one 25
    // hours ago zeroes the count and shows it. The clamp turns a stored 7 into 3.
    const int k = std::clamp(profile.Spinned(), 0, static_cast<int>(price.size()));
    const auto d = last ? serverTime - *last : std::chrono::system_clock::duration(24h);
    // 4.
    if (d < 24h && k >= static_cast<int>(price.size())) {
        ShowButton(false);
        return;
    }
    // 5.
    if (d >= 24h) profile.SetSpinned(0);
    ShowButton(true);
}

void SpinWheelButton::OnSpin() {
    // The new date goes in first; otherwise the check would judge the previous spin's window.
    SetDate();
    CheckSpin();
}

void SpinWheelButton::SetDate() {
    if (GetWorld().HasPreferences()) Common::PlayerProfile(GetWorld()).SetSpin(DateText(serverTime));
}

} // namespace Tavrel::Game::Popups
