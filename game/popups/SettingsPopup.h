#pragma once

#include <memory>
#include <string>

#include "core/Fwd.h"
#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"

namespace Tavrel::Game::Popups {

// The player's settings: the avatar (girl or boy), sound and music switches, a progress
// reset, help, about and a way to rate the game in the store. Choices apply at once; save
// writes them again and closes.
class SettingsPopup : public Core::Popup {
public:
    static constexpr const char* kHelpTitle = "Help";
    static constexpr const char* kHelpText = "Do you need help?";
    static constexpr const char* kAboutTitle = "About";

    // Two toggles, girl first, then boy.
    Engine::Handle<Engine::ToggleGroup> avatarToggleGroup;
    // Whole values 0 and 1: switches.
    Engine::Handle<Engine::Slider> soundSlider;
    Engine::Handle<Engine::Slider> musicSlider;
    Engine::Handle<Core::AnimatedButton> resetProgressButton;
    Engine::Handle<Engine::Image> resetProgressImage;
    std::shared_ptr<Engine::Texture> resetProgressDisabledSprite;
    // The reset button's label, which tells that the reset is done.
    Engine::Handle<Engine::Text> resetProgressLabel;

    // The build's settings: the two lines of the about box and the game's store address.
    std::string aboutText;
    std::string storeAddress;

    // The values chosen here.
    int currentAvatar = 0;
    int currentSound = 0;
    int currentMusic = 0;

    void Start() override;

    void OnGirlAvatarSelected();
    void OnBoyAvatarSelected();
    void OnSoundSliderValueChanged();
    void OnMusicSliderValueChanged();
    void OnSaveButtonPressed();
    void OnCloseButtonPressed();
    void OnResetProgressButtonPressed();
    void OnHelpButtonPressed();
    void OnInfoButtonPressed();
    void OnRateClicked();

    // The number of levels the game ships: "Levels/1", "Levels/2", ... up to the first gap.
    static int ShippedLevelCount(const Engine::World& world);

private:
    void SelectAvatar(int avatar);
    void OpenAlert(std::string title, std::string text);
};

} // namespace Tavrel::Game::Popups
