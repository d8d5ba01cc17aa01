#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/common/IBoardDisplay.h"
#include "game/ui/Fwd.h"

namespace Tavrel::Game::UI {

// The four booster buttons under the board (lollipop, bomb, switch, colour bomb). A level
// shows the boosters it offers and any the player already owns; the first time a booster is
// offered the player gets one for free.
class BoosterBar : public Engine::Behaviour, public Common::IBoardBoosterBar {
public:
    Engine::Handle<BuyBoosterButton> button1;  // Lollipop
    Engine::Handle<BuyBoosterButton> button2;  // Bomb
    Engine::Handle<BuyBoosterButton> button3;  // Switch
    Engine::Handle<BuyBoosterButton> button4;  // ColorBomb

    void SetData(const Common::Level& level) override;
};

} // namespace Tavrel::Game::UI
