#pragma once

#include <memory>

#include "engine/Fwd.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Common {

// Chooses the combo for a swapped pair; keeps no state. `tileA` is the piece the dragged
// piece was dropped on, `tileB` the dragged piece.
class ComboDetector {
public:
    // A new combo holding both pieces, or none when the pair forms no combo.
    std::unique_ptr<Combo> GetCombo(Engine::GameObject* tileA, Engine::GameObject* tileB) const;
    std::unique_ptr<Combo> GetCombo(Tile* tileA, Tile* tileB) const;
};

} // namespace Tavrel::Game::Common
