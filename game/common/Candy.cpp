#include "game/common/Candy.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/common/FxPool.h"
#include "game/common/GameBoard.h"
#include "game/common/GameState.h"

namespace Tavrel::Game::Common {

std::vector<Engine::GameObject*> Candy::Explode() {
    if (gameObject->ActiveInHierarchy()) {
        if (auto* animator = GetComponent<Engine::Animator>()) animator->SetTrigger("Kill");
    }
    return {gameObject};
}

void Candy::ShowExplosionFx(FxPool& pool) { ShowCandyEffect(pool); }

// The candy pops in its colour's burst; one a colour bomb takes also shows the bomb's beam
// reaching it.
void Candy::ShowCandyEffect(FxPool& pool) const {
    FxCue cue;
    cue.color = color;
    if (isAdvanced) cue.source = pool.BeamSource();
    ShowEffect(isAdvanced ? pool.colorBombExplosion : pool.GetCandyExplosionPool(color), cue);
}

void Candy::UpdateGameState(GameState& state) { state.AddCandy(color); }

std::vector<Engine::GameObject*> StripedCandy::Explode() {
    std::vector<Engine::GameObject*> area;
    const GameBoard* b = Board();
    if (!b) return {gameObject};
    if (direction == StripeDirection::Horizontal) {
        for (int cx = 0; cx < b->level.width; ++cx) area.push_back(b->GetTile(cx, y));
    } else {
        for (int cy = 0; cy < b->level.height; ++cy) area.push_back(b->GetTile(x, cy));
    }
    return area;
}

void StripedCandy::ShowExplosionFx(FxPool& pool) {
    ShowCandyEffect(pool);
    // A combo shows its own line effect.
    const GameBoard* b = Board();
    const bool combo = b && (b->stripedCandyBurst || b->isStrippedOrWrappedWithColorBomb);
    if (!combo) {
        // The beam sweeps the whole line, from this candy to both edges of the board.
        FxCue cue;
        cue.color = color;
        if (b) {
            const bool horizontal = direction == StripeDirection::Horizontal;
            const auto [from, to] = b->LineEnds(horizontal, horizontal ? y : x);
            cue.lineFrom = from;
            cue.lineTo = to;
        }
        ShowEffect(pool.GetStripedCandyExplosionPool(direction), cue);
    }
    PlaySound(Core::Sounds::LineVerticalHorizontal);
}

std::vector<Engine::GameObject*> WrappedCandy::Explode() {
    const GameBoard* b = Board();
    if (!b) return {gameObject};
    std::vector<Engine::GameObject*> area;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) area.push_back(b->GetTile(x + dx, y + dy));
    }
    return area;
}

void WrappedCandy::ShowExplosionFx(FxPool& pool) {
    ShowCandyEffect(pool);
    // The blast covers the three by three cells it takes.
    FxCue cue;
    cue.color = color;
    if (const GameBoard* b = Board()) cue.area = b->CellSize() * 3.0f;
    ShowEffect(pool.wrappedCandyExplosion, cue);
    PlaySound(Core::Sounds::CandyWrap);
}

} // namespace Tavrel::Game::Common
