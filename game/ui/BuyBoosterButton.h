#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/common/Enums.h"
#include "game/ui/Fwd.h"

namespace Tavrel::Game::UI {

// A booster under the board: shows the stock in a badge, or a "more" badge when there is
// none; a press arms the booster, or opens the booster shop when the stock is empty.
class BuyBoosterButton : public Engine::Behaviour {
public:
    Common::BoosterType boosterType = Common::BoosterType::Bomb;
    IBoosterScene* gameScene = nullptr;
    Engine::Handle<Engine::GameObject> amountGroup;
    Engine::Handle<Engine::GameObject> moreGroup;
    Engine::Handle<Engine::Text> amountText;

    // Presses of an engine Button on this object reach OnButtonPressed.
    void Awake() override;

    void UpdateAmount(int amount);
    void OnButtonPressed();

    // The preference key of a booster's stock: "num_boosters_" and the booster's number.
    static std::string StockKey(Common::BoosterType type);
};

} // namespace Tavrel::Game::UI
