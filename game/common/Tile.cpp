/*
 * Holds what board pieces share: restoring their look when they are enabled or disabled, showing
 * effects, playing sounds through the board, and reporting which piece kinds an object carries. A
 * piece's ShowEffect completes the cue from its own sprite and board, then hands over to
 * ShowEffectAt, which takes the object from the pool and places it.
 */
#include "game/common/Tile.h"

#include <algorithm>

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/ColorBomb.h"
#include "game/common/GameBoard.h"
#include "game/common/SpecialBlock.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;

void Tile::OnEnable() {
    // A reused piece must not keep the mark from its last use, or it would show the bomb's effect
    // again.
    isAdvanced = false;
    ResetLook();
}

void Tile::OnDisable() { ResetLook(); }

void Tile::ResetLook() {
    // Only the alpha is restored; the colour's other channels stay as they are.
    if (auto* picture = GetComponent<Engine::Renderer>()) picture->color.a = 1.0f;
    GetTransform().localScale = {1.0f, 1.0f};
    GetTransform().localRotation = 0.0f;
}

GameObject* Tile::ShowEffect(Core::ObjectPool* pool, FxCue cue) const {
    if (!pool || !GetWorld().Presented()) return nullptr;
    // A picture already set in the cue wins over the piece's own. The cue is a copy, so the
    // caller's stays unchanged.
    if (!cue.picture) {
        if (const auto* picture = GetComponent<Engine::Sprite>()) cue.picture = picture->texture;
    }
    // The longer delay wins: 0.1 in the cue and 0.3 on the board give 0.3.
    if (const GameBoard* b = board.Get()) cue.delay = std::max(cue.delay, b->fxDelay);
    return ShowEffectAt(pool, GetTransform().Position(), &cue);
}

void Tile::PlaySound(Core::Sound sound) const {
    if (const GameBoard* b = board.Get()) b->PlaySound(sound);
}

Engine::GameObject* ShowEffectAt(Core::ObjectPool* pool, Engine::Vec2 position, const FxCue* cue) {
    if (!pool || !pool->GetWorld().Presented()) return nullptr;
    Engine::GameObject* fx = pool->GetObject();
    if (!fx) return nullptr;
    fx->transform.SetPosition(position);
    if (cue) {
        // An effect without an FxLook is still placed and returned, just not dressed.
        if (auto* look = fx->GetComponent<FxLook>()) look->Dress(*cue);
    }
    return fx;
}

TileBehaviours DescribeTile(const Engine::GameObject* object) {
    TileBehaviours d;
    if (!object) return d;
    // Every kind below is a piece: one walk over the object's parts, asking only its pieces
    // what they are, instead of a search of all the parts for each kind.
    for (const auto& component : object->Components()) {
        const Tile* piece = Engine::ComponentCast<const Tile>(component.get());
        if (!piece) continue;
        // Each kind is tested separately, and the || keeps a flag set by one component from being
        // cleared by a later one.
        d.candy = d.candy || Engine::ComponentCast<const Candy>(piece) != nullptr;
        d.stripedCandy = d.stripedCandy || Engine::ComponentCast<const StripedCandy>(piece) != nullptr;
        d.wrappedCandy = d.wrappedCandy || Engine::ComponentCast<const WrappedCandy>(piece) != nullptr;
        d.colorBomb = d.colorBomb || Engine::ComponentCast<const ColorBomb>(piece) != nullptr;
        d.specialBlock = d.specialBlock || Engine::ComponentCast<const SpecialBlock>(piece) != nullptr;
        d.collectable = d.collectable || Engine::ComponentCast<const Collectable>(piece) != nullptr;
    }
    return d;
}

} // namespace Tavrel::Game::Common
