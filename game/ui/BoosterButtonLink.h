#pragma once

#include "game/common/BoosterButtonRef.h"
#include "game/ui/Fwd.h"

namespace Tavrel::Game::UI {

// The board's view of a booster button: the booster it arms, and its stock badge to refresh
// once one is spent. Safe to keep after the button is gone.
Common::BoosterButtonRef BoosterButtonRefOf(BuyBoosterButton& button);

} // namespace Tavrel::Game::UI
