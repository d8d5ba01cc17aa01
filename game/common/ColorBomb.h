#pragma once

#include "game/common/Tile.h"

namespace Tavrel::Game::Common {

// Has no colour; takes every candy of its first candy neighbour's colour.
class ColorBomb : public Tile {
public:
    std::vector<Engine::GameObject*> Explode() override;
    void ShowExplosionFx(FxPool& pool) override;
    void UpdateGameState(GameState& state) override;
};

} // namespace Tavrel::Game::Common
