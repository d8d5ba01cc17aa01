#pragma once

#include <string>

#include "core/BaseScene.h"
#include "core/Fwd.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"

namespace Tavrel::Game::Scenes {

// The title screen: the way into the level map, the settings, the sound and music switches,
// the game-services screens, and the quit question on the back key.
class HomeScene : public Core::BaseScene {
public:
    static constexpr const char* kQuitTitle = "Quit";
    static constexpr const char* kQuitText = "Do you really want to Quit?";
    static constexpr const char* kLeaderboardTitle = "Leaderboard";
    static constexpr const char* kAchievementsTitle = "Achievements";
    static constexpr const char* kNotAvailableText = "This screen is not available right now.";

    Engine::Handle<Core::AnimatedButton> soundButton;
    Engine::Handle<Core::AnimatedButton> musicButton;
    // Shown over the sound and music buttons while that switch is off.
    Engine::Handle<Engine::GameObject> soundOffMark;
    Engine::Handle<Engine::GameObject> musicOffMark;
    // The game at the ads service, and whether it runs in test mode (for the ads layer).
    std::string adsGameId;
    bool testMode = false;

    void Start() override;
    void Update() override;

    void OnSettingsButtonPressed();
    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    void OnClickLeaderBoard();
    void OnClickAchievement();
    // Asks whether the player really wants to leave the game. Like every alert here it is
    // opened over the darkening panel: the panel is made for every popup, and over the busy
    // title art an undimmed question reads poorly.
    void Quit();

    // Shows the sound and music buttons as the stored switches are.
    void RefreshSwitches();
    // The ads service once per run, and a rewarded video of the second network on its way.
    void InitializeAds();

protected:
    // While the loading bar takes the player away, the back key waits.
    void OnBackKey() override;
    void OnBackKeyWithoutPopup() override { Quit(); }

private:
    void OpenAlert(std::string title, std::string text);

    std::size_t popupsSeen = 0;
};

} // namespace Tavrel::Game::Scenes
