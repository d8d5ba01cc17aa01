#pragma once

#include "game/common/Tile.h"

namespace Tavrel::Game::Common {

// A block standing in a cell in place of a piece. Blocks never take anything with them:
// they are removed by the explosions next to them or around them.
class SpecialBlock : public Tile {
public:
    SpecialBlockType type = SpecialBlockType::Marshmallow;

    std::vector<Engine::GameObject*> Explode() override;
    void ShowExplosionFx(FxPool& pool) override;
    void UpdateGameState(GameState& state) override;
};

class Marshmallow : public SpecialBlock {
public:
    Marshmallow() { type = SpecialBlockType::Marshmallow; }
};

class Chocolate : public SpecialBlock {
public:
    Chocolate() { type = SpecialBlockType::Chocolate; }
};

class Unbreakable : public SpecialBlock {
public:
    Unbreakable() {
        type = SpecialBlockType::Unbreakable;
        destructable = false;
    }
};

} // namespace Tavrel::Game::Common
