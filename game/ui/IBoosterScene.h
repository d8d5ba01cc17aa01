#pragma once

#include "game/ui/Fwd.h"

namespace Tavrel::Game::UI {

// What a booster button asks of the game scene that holds it. The scene implements it and
// hands itself to the buttons; a button without a scene (previews, tests) only shows stock.
class IBoosterScene {
public:
    virtual ~IBoosterScene() = default;

    // The board is paying out leftover moves or a booster is still going off: presses wait.
    virtual bool IsBoosterInputBlocked() const = 0;
    // A booster in stock was pressed: arm it.
    virtual void EnableBoosterMode(BuyBoosterButton& button) = 0;
    // A booster out of stock was pressed: open the booster shop for it ("Popups/BuyBoostersPopup",
    // whose SetBooster gets this button so it can refresh the stock shown).
    virtual void OpenBuyBoostersPopup(BuyBoosterButton& button) = 0;
};

} // namespace Tavrel::Game::UI
