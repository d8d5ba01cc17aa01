#pragma once

#include "game/common/Tile.h"

namespace Tavrel::Game::Common {

// Fruit to bring down: it leaves the board at the bottom of its column and is counted then.
class Collectable : public Tile {
public:
    CollectableType type = CollectableType::Cherry;

    Collectable() { destructable = false; }

    std::vector<Engine::GameObject*> Explode() override;
    void ShowExplosionFx(FxPool& pool) override;
    void UpdateGameState(GameState& state) override;
};

} // namespace Tavrel::Game::Common
