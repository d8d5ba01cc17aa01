#include "game/common/Tile.h"

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/ColorBomb.h"
#include "game/common/GameBoard.h"
#include "game/common/SpecialBlock.h"

namespace Tavrel::Game::Common {

void Tile::OnEnable() {
    isAdvanced = false;
    ResetLook();
}

void Tile::OnDisable() { ResetLook(); }

void Tile::ResetLook() {
    if (auto* picture = GetComponent<Engine::Renderer>()) picture->color.a = 1.0f;
    GetTransform().localScale = {1.0f, 1.0f};
    GetTransform().localRotation = 0.0f;
}

void Tile::ShowEffect(Core::ObjectPool* pool) const { ShowEffectAt(pool, GetTransform().Position()); }

void Tile::PlaySound(const std::string& name) const {
    if (const GameBoard* b = board.Get()) b->PlaySound(name);
}

void ShowEffectAt(Core::ObjectPool* pool, Engine::Vec2 position) {
    if (!pool) return;
    if (Engine::GameObject* fx = pool->GetObject()) fx->transform.SetPosition(position);
}

TileBehaviours DescribeTile(const Engine::GameObject* object) {
    TileBehaviours d;
    if (!object) return d;
    d.candy = object->GetComponent<Candy>() != nullptr;
    d.stripedCandy = object->GetComponent<StripedCandy>() != nullptr;
    d.wrappedCandy = object->GetComponent<WrappedCandy>() != nullptr;
    d.colorBomb = object->GetComponent<ColorBomb>() != nullptr;
    d.specialBlock = object->GetComponent<SpecialBlock>() != nullptr;
    d.collectable = object->GetComponent<Collectable>() != nullptr;
    return d;
}

} // namespace Tavrel::Game::Common
