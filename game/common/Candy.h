#pragma once

#include "game/common/Tile.h"

namespace Tavrel::Game::Common {

// A plain coloured candy: goes alone.
class Candy : public Tile {
public:
    CandyColor color = CandyColor::Blue;

    std::vector<Engine::GameObject*> Explode() override;
    void ShowExplosionFx(FxPool& pool) override;
    void UpdateGameState(GameState& state) override;

protected:
    // Its colour's effect, or the colour bomb's when a colour bomb took it.
    void ShowCandyEffect(FxPool& pool) const;
};

// Clears its whole row (horizontal) or column (vertical).
class StripedCandy : public Candy {
public:
    StripeDirection direction = StripeDirection::Horizontal;

    std::vector<Engine::GameObject*> Explode() override;
    void ShowExplosionFx(FxPool& pool) override;
};

// Clears the 3 x 3 block around it.
class WrappedCandy : public Candy {
public:
    std::vector<Engine::GameObject*> Explode() override;
    void ShowExplosionFx(FxPool& pool) override;
};

} // namespace Tavrel::Game::Common
