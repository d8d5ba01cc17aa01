#pragma once

#include <string>
#include <vector>

#include "core/Multicast.h"
#include "engine/Component.h"

namespace Tavrel::Game::Scenes {

// Listens to every event of the second ad network while it is shown, writes one debug-log
// line per event, answers the network's should-display questions, and pays a completed
// rewarded video through the map's rewarded button.
class AdNetworkSetup : public Engine::Behaviour {
public:
    bool showInterstitial = true;
    bool showMoreApps = true;
    bool showRewardedVideo = true;

    // The lines written so far, oldest first (the debug log also gets them).
    std::vector<std::string> logLines;

    void OnEnable() override;
    void OnDisable() override;

    void SetupDelegates();
    void RemoveDelegates();
    void AddLog(const std::string& text);
    // Reports one sample purchase to the network's store tracking.
    void TrackIAP();

private:
    // Removes its listener from the network's events when run.
    std::vector<std::function<void()>> removers;
};

} // namespace Tavrel::Game::Scenes
