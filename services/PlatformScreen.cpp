/*
 * Holds the open screens and the timers that a world's local providers share. Screens enter and
 * leave the list as they are enabled and disabled; its last live entry gets the back key.
 */
#include "services/PlatformScreen.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Input.h"

namespace Tavrel::Services {

void PlatformScreen::OnEnable() { LocalPlatform::Of(GetWorld()).Push(*this); }

void PlatformScreen::OnDisable() { LocalPlatform::Of(GetWorld()).Remove(*this); }

void PlatformScreen::Dismiss() {
    Engine::Transform* t = &gameObject->transform;
    while (t->Parent()) t = t->Parent();
    t->gameObject->SetActive(false);
    GetWorld().Destroy(t->gameObject);
}

void LocalPlatform::After(double seconds, std::function<void()> action) {
    const double due = world.clock.time + std::max(0.0, seconds);
    timers.push_back({due, std::move(action)});
    world.RequestFrameAt(due);
}

bool LocalPlatform::HasOpenScreen() const {
    return std::any_of(screens.begin(), screens.end(), [](const auto& s) { return static_cast<bool>(s); });
}

void LocalPlatform::Push(PlatformScreen& screen) {
    // A screen enabled again moves to the top instead of being listed twice.
    Remove(screen);
    screens.emplace_back(&screen);
}

void LocalPlatform::Remove(const PlatformScreen& screen) {
    screens.erase(std::remove_if(screens.begin(), screens.end(),
                                 [&screen](const auto& s) { return !s || s.Get() == &screen; }),
                  screens.end());
}

void LocalPlatform::OnInput(Engine::World& w) {
    if (!w.input.BackKeyPressedThisFrame()) return;
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if (PlatformScreen* top = it->Get()) {
            w.input.ConsumeBackKey();
            top->OnBackKey();
            // Stop here: the handler may dismiss its screen, which changes the list being walked.
            return;
        }
    }
}

void LocalPlatform::OnLateFrame(Engine::World& w) {
    // An action may add timers: run the due ones from a list of their own.
    std::vector<Timer> due;
    for (auto it = timers.begin(); it != timers.end();) {
        // The small tolerance absorbs rounding in the clock's sums. Due actions run in the order
        // they were added, and one added by an action waits for a later frame, even with no delay.
        if (it->due <= w.clock.time + 1e-9) {
            due.push_back(std::move(*it));
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
    for (Timer& t : due) t.action();
}

} // namespace Tavrel::Services
