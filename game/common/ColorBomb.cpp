#include "game/common/ColorBomb.h"

#include "engine/GameObject.h"
#include "game/common/Candy.h"
#include "game/common/FxPool.h"
#include "game/common/GameBoard.h"

namespace Tavrel::Game::Common {

std::vector<Engine::GameObject*> ColorBomb::Explode() {
    GameBoard* b = Board();
    // Swapped with a plain candy, the combo itself decides what goes.
    if (!b || b->isNormalCandyWithColorBombSwitch) return {gameObject};
    // The colour comes from the first candy neighbour: above, below, left, right.
    const int neighbours[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    const Candy* reference = nullptr;
    for (const auto& n : neighbours) {
        const Engine::GameObject* tile = b->GetTile(x + n[0], y + n[1]);
        if (tile && (reference = tile->GetComponent<Candy>())) break;
    }
    if (!reference) return {gameObject};
    const CandyColor color = reference->color;
    std::vector<Engine::GameObject*> taken;
    for (const auto& handle : b->tiles) {
        Engine::GameObject* tile = handle.Get();
        Candy* candy = tile ? tile->GetComponent<Candy>() : nullptr;
        if (!candy || candy->color != color) continue;
        candy->isAdvanced = true;
        taken.push_back(tile);
    }
    return taken;
}

void ColorBomb::ShowExplosionFx(FxPool& pool) {
    // The candies it takes go next, each with a beam from here.
    pool.SetBeamSource(GetTransform().Position());
    ShowEffect(pool.colorBombExplosion);
    PlaySound(Core::Sounds::ColorBomb);
}

void ColorBomb::UpdateGameState(GameState& /*state*/) {}

} // namespace Tavrel::Game::Common
