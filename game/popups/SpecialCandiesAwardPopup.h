#pragma once

#include "game/popups/AutoClosePopup.h"

namespace Tavrel::Game::Popups {

// Announces the special candies the moves or seconds left over turn into.
class SpecialCandiesAwardPopup : public AutoClosePopup {
public:
    static constexpr const char* kTemplatePath = "Popups/SpecialCandiesAwardPopup";
    static constexpr float kShowSeconds = 1.5f;

    SpecialCandiesAwardPopup() : AutoClosePopup(kShowSeconds) {}
};

} // namespace Tavrel::Game::Popups
