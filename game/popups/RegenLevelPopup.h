#pragma once

#include "game/popups/AutoClosePopup.h"

namespace Tavrel::Game::Popups {

// "No matches left: new candies!" while the board replaces its pieces (said the same on a
// moves level and a time level).
class RegenLevelPopup : public AutoClosePopup {
public:
    static constexpr float kShowSeconds = 3.0f;

    RegenLevelPopup() : AutoClosePopup(kShowSeconds) {}
};

} // namespace Tavrel::Game::Popups
