#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"

namespace Tavrel::Game::Popups {

// The map's fortune-wheel button. It keeps the moment of the last spin ("Spin", local time as
// "2026-12-25 08:30:00"), starts a new 24-hour window when one has passed, and hides once the
// window's spins (the length of `price`) are used up. The behaviour sits on an object that
// stays active and shows or hides `button`.
//
// A stored moment that cannot be read back (written by some other build, or damaged) counts as
// a window that has passed: the spins start again, rather than the button hiding for good.
class SpinWheelButton : public Engine::Behaviour {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // The zero date in the form "Spin" is written in: never spun.
    static constexpr const char* kZeroDateText = "0001-01-01 00:00:00";

    Engine::Handle<Engine::GameObject> button;
    // The moment of the last check.
    TimePoint serverTime{};
    // One entry per spin allowed in a 24-hour window.
    std::vector<int> price;

    // The check also runs when the map starts, so a used-up window hides the button at once.
    void Start() override;

    void OnClick();
    void CheckSpin();
    void OnSpin();
    void SetDate();

    bool IsButtonShown() const;

    // "Spin"'s text form and back (nullopt when the text is not such a moment).
    static std::string DateText(TimePoint time);
    static std::optional<TimePoint> ParseDateText(const std::string& text);

private:
    void ShowButton(bool shown);
};

} // namespace Tavrel::Game::Popups
