#pragma once

#include <functional>

#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// The HUD button that armed a booster, as the board knows it: which booster it arms, and how
// to show the stock once one has been spent. The scene makes one from its button (see
// UI::BoosterButtonRefOf); the button may be gone by then, so the call checks for it.
struct BoosterButtonRef {
    BoosterType boosterType = BoosterType::Bomb;
    std::function<void(int)> updateAmount;
};

} // namespace Tavrel::Game::Common
