#pragma once

#include "core/Popup.h"

namespace Tavrel::Game::Popups {

// "Leave the level?" Leaving costs a life and goes to the scene named on the popup's scene
// transition (the level map); resuming or closing goes back to the game.
class ExitGamePopup : public Core::Popup {
public:

    void OnExitButtonPressed();
    void OnResumeButtonPressed();
    void OnCloseButtonPressed();

    bool IsLeaving() const { return leaving; }

private:
    bool leaving = false;
};

} // namespace Tavrel::Game::Popups
