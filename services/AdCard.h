#pragma once

#include <functional>
#include <string>

#include "core/IAdsService.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "services/PlatformScreen.h"

namespace Tavrel::Services {

// The local providers' advertisement: a full-screen card that plays for `duration` seconds
// with a countdown. The close button shows once `closeAfter` seconds have gone by; closing
// reports Finished when the countdown had run out and Skipped before. The back key closes it
// only while the close button shows.
class AdCard : public PlatformScreen {
public:
    static constexpr const char* kTemplatePath = "Services/AdCard";

    // Set by the template
    Engine::Handle<Engine::Text> headline;
    Engine::Handle<Engine::Text> countdownText;
    Engine::Handle<Engine::Text> footerText;
    Engine::Handle<Engine::GameObject> closeButton;
    Engine::Handle<Engine::Text> closeLabel;
    // Filled from 0 to 1 as the video plays.
    Engine::Handle<Engine::Image> progressFill;
    // Turned and bobbed while it plays, so the card reads as a video.
    Engine::Handle<Engine::GameObject> actor;

    // Set by the provider
    std::string placement;
    bool rewarded = false;
    float duration = 5.0f;
    float closeAfter = 0.0f;
    // Called once, when the card closes.
    std::function<void(Core::ShowResult)> onClosed;

    // State
    float elapsed = 0.0f;

    // Shows the card from its first second.
    void Play(const std::string& placementName, bool isRewarded, float seconds, float closeAfterSeconds,
              std::function<void(Core::ShowResult)> closed);
    bool Finished() const { return elapsed >= duration; }
    bool CanClose() const { return elapsed >= closeAfter || Finished(); }

    void Update() override;
    void OnBackKey() override;
    void OnCloseButtonPressed();

private:
    void Refresh();
    bool closed = false;
};

} // namespace Tavrel::Services
