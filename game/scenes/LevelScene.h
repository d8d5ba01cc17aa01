#pragma once

#include <string>

#include "core/BaseScene.h"
#include "core/Fwd.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "game/ui/Fwd.h"
#include "game/ui/ILevelMapScene.h"

namespace Tavrel::Game::Scenes {

// The level map: a tall picture of a winding path that scrolls up and down, one button per
// shipped level, the player's avatar above the next level, the lives and coins bars, and
// the buttons of the rewarded video and the fortune wheel.
//
// On entry the map scrolls to the next level; after a first win the avatar stands above the
// level just won, waits half a second and walks to the newly unlocked one, and the map only
// scrolls once it has arrived. The back key closes the top popup, or leaves for the home scene.
class LevelScene : public Core::BaseScene, public UI::ILevelMapScene {
public:
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    // The walk after a first win.
    static constexpr float kWalkDelay = 0.5f;
    static constexpr float kWalkSeconds = 0.8f;
    // The back key's way home waits this long behind the loading bar.
    static constexpr float kBackToHomeSeconds = 1.0f;
    // The map never grows past this many buttons, whatever the level folder holds.
    static constexpr int kMaxLevels = 1000;

    // Set with the scene
    Engine::Handle<Engine::ScrollRect> scrollRect;
    // The scrolled content: segments, their level buttons, and the avatar once made.
    Engine::Handle<Engine::GameObject> scrollView;
    Engine::TemplateBuilder avatarPrefab;
    // The rewarded-video button, shown only while a video is ready (RewardedAdButton), and the
    // fortune-wheel button, hidden once the day's spins are used up (SpinWheelButton).
    Engine::Handle<Engine::GameObject> rewardedAdButton;
    Engine::Handle<Engine::GameObject> spinWheelButton;
    // The collider tagged "Scroll" that wakes the segments as it passes them.
    Engine::Handle<Engine::GameObject> scrollSensor;

    // State
    Engine::Handle<UI::LevelAvatar> avatar;
    // The avatar's walk after a first win (0 when none runs).
    int walkSequenceId = 0;

    void Start() override;

    // What the level buttons ask
    void OpenBuyLivesPopup() override;
    void OpenStartGamePopup(int numLevel) override;
    void OpenAlert(const std::string& text) override;

    // Shows the rewarded-video button when the world's ads service has a video ready, else
    // hides it.
    void RefreshRewardedAdButton();
    // The button of `numLevel` under the content, shown or not; nullptr when there is none.
    UI::LevelButton* FindLevelButton(int numLevel) const;
    // The button with the highest number, or nullptr on a map without buttons.
    UI::LevelButton* LastLevelButton() const;
    // Whether the player can scroll the map now.
    bool IsScrollable() const;

    // The number of buttons the map has: the highest level number among the level files
    // ("Levels/<n>"), so adding a file adds a button. Other names in the folder are ignored.
    static int ShippedLevelCount(const Engine::Resources& resources);

protected:
    void OnBackKeyWithoutPopup() override;

private:
    void SetScrollable(bool on);
    void ScrollTo(const UI::LevelButton& button);
    // Shows every segment up to the one the scroll sensor is in, and the one after it.
    void RevealSegments();
    Engine::Vec2 AvatarPlaceAbove(const UI::LevelButton& button) const;
    Core::IAdsService& Ads() const;

    bool leaving = false;
};

} // namespace Tavrel::Game::Scenes
