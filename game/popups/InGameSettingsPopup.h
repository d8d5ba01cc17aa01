#pragma once

#include "core/Fwd.h"
#include "core/Popup.h"
#include "engine/Handle.h"

namespace Tavrel::Game::Popups {

// The pause menu: sound and music switches, and the way out of the level. While it is open
// the HUD's pause button is lifted above it, so pressing it again closes the menu.
class InGameSettingsPopup : public Core::Popup {
public:
    // The HUD pause button, and the canvases it moves between.
    static constexpr const char* kSettingsButtonName = "SettingsButton";
    static constexpr const char* kPopupCanvasName = "Canvas";
    static constexpr const char* kHudCanvasName = "BackgroundCanvas";

    // Each with a SpriteSwapper showing the switch's state.
    Engine::Handle<Core::AnimatedButton> soundButton;
    Engine::Handle<Core::AnimatedButton> musicButton;

    void Start() override;

    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    // Leave the level? Opens the exit confirmation in place of this menu.
    void OnExitButtonPressed();
    // Shows the stored sound and music switches on the two buttons.
    void UpdateButtons();

private:
    void PutSettingsButtonBack() const;
};

} // namespace Tavrel::Game::Popups
