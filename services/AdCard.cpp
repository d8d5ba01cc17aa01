/*
 * Runs a timed card whose state follows from elapsed time. Play sets the timings and resets the
 * clock, Update advances it, and Refresh redraws the countdown, bar, button and texts from it. The
 * close button and the back key share one path, which reports the result. A finished card stays up
 * until it is closed.
 */
#include "services/AdCard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"

namespace Tavrel::Services {

void AdCard::Play(const std::string& placementName, bool isRewarded, float seconds, float closeAfterSeconds,
                  std::function<void(Core::ShowResult)> closed) {
    placement = placementName;
    rewarded = isRewarded;
    duration = std::max(0.0f, seconds);
    closeAfter = std::max(0.0f, closeAfterSeconds);
    onClosed = std::move(closed);
    elapsed = 0.0f;
    Refresh();
}

void AdCard::Update() {
    if (closed) return;
    // Both states are sampled before the clock moves, so the frame that ends the countdown or
    // unlocks closing still gets its Refresh.
    const bool wasFinished = Finished();
    const bool couldClose = CanClose();
    elapsed = std::min(duration, elapsed + GetWorld().clock.deltaTime);
    if (!wasFinished || !couldClose) {
        Refresh();
        // Wake for the next change of the countdown, even when nothing else is scheduled.
        const float toNextSecond = std::fmod(duration - elapsed, 1.0f);
        // With 3.7 seconds left the next wake-up is 0.7 seconds away. A remainder of almost zero
        // asks for a full second instead, so the same moment isn't requested again.
        GetWorld().RequestFrameAt(GetWorld().clock.time + (toNextSecond > 1e-4f ? toNextSecond : 1.0f));
        if (!couldClose) GetWorld().RequestFrameAt(GetWorld().clock.time + (closeAfter - elapsed));
    }
    if (Engine::GameObject* a = actor.Get(); a && !Finished()) {
        a->transform.localRotation = 8.0f * std::sin(elapsed * 5.0f);
        a->transform.localScale = Engine::Vec2{1.0f, 1.0f} * (1.0f + 0.05f * std::sin(elapsed * 9.0f));
    }
}

void AdCard::Refresh() {
    // Rounds up, so 3.7 seconds left shows 4. The small subtraction keeps float error from turning
    // 3.00005 into 4.
    const int left = static_cast<int>(std::ceil(duration - elapsed - 1e-4f));
    if (Engine::Text* c = countdownText.Get()) c->text = Finished() ? "\u2713" : std::to_string(left);
    // A zero duration counts as a full bar, which avoids dividing by zero.
    if (Engine::Image* fill = progressFill.Get()) fill->fillAmount = duration > 0.0f ? elapsed / duration : 1.0f;
    if (Engine::GameObject* b = closeButton.Get()) b->SetActive(CanClose());
    if (Engine::Text* label = closeLabel.Get()) label->text = Finished() ? "Close" : rewarded ? "Close (no reward)" : "Skip";
    if (Engine::Text* footer = footerText.Get()) {
        if (Finished()) {
            footer->text = rewarded ? "Reward earned! Close to collect it." : "Thanks for watching!";
        } else if (rewarded) {
            footer->text = "Watch to the end for your reward";
        } else {
            footer->text = CanClose() ? "You can skip this video" : "You can skip in " + std::to_string(static_cast<int>(std::ceil(closeAfter - elapsed))) + " s";
        }
    }
}

void AdCard::OnBackKey() {
    if (CanClose()) OnCloseButtonPressed();
}

void AdCard::OnCloseButtonPressed() {
    if (closed || !CanClose()) return;
    // Set before anything else runs, so a second press cannot report twice.
    closed = true;
    const Core::ShowResult result = Finished() ? Core::ShowResult::Finished : Core::ShowResult::Skipped;
    // The callback is moved out of the card before Dismiss, so calling it afterwards doesn't
    // depend on the card's own field.
    auto report = std::move(onClosed);
    Dismiss();
    if (report) report(result);
}

} // namespace Tavrel::Services
