/*
 * Pairs the booster type with a callback that looks the button up through a handle at each call,
 * doing nothing once it is gone.
 */
#include "game/ui/BoosterButtonLink.h"

#include "engine/Handle.h"
#include "game/ui/BuyBoosterButton.h"

namespace Tavrel::Game::UI {

Common::BoosterButtonRef BoosterButtonRefOf(BuyBoosterButton& button) {
    Engine::Handle<BuyBoosterButton> handle(&button);
    return {button.boosterType, [handle](int amount) {
                if (BuyBoosterButton* b = handle.Get()) b->UpdateAmount(amount);
            }};
}

} // namespace Tavrel::Game::UI
