#pragma once

#include "game/popups/AutoClosePopup.h"

namespace Tavrel::Game::Popups {

// "No more moves: new candies!" while the board replaces its pieces.
class RegenLevelPopup : public AutoClosePopup {
public:
    static constexpr const char* kTemplatePath = "Popups/RegenLevelPopup";
    static constexpr float kShowSeconds = 3.0f;

    RegenLevelPopup() : AutoClosePopup(kShowSeconds) {}
};

} // namespace Tavrel::Game::Popups
