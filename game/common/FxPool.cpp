#include "game/common/FxPool.h"

#include <cstddef>

#include "core/ObjectPool.h"
#include "engine/World.h"
#include "game/common/PieceKinds.h"

namespace Tavrel::Game::Common {

namespace {
template <class E>
Core::ObjectPool* At(const std::vector<Core::ObjectPool*>& list, E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < list.size() ? list[index] : nullptr;
}
} // namespace

void FxPool::Start() { FillLists(); }

void FxPool::FillLists() {
    if (filled) return;
    filled = true;
    auto place = [](std::vector<Core::ObjectPool*>& list, int value, Core::ObjectPool* pool) {
        if (value < 0) return;
        const auto index = static_cast<std::size_t>(value);
        if (list.size() <= index) list.resize(index + 1, nullptr);
        list[index] = pool;
    };
    candyExplosions.clear();
    // Plain cells have no effect; unbreakable blocks never break, so they have none either.
    elementExplosions.assign(static_cast<std::size_t>(ElementType::Syrup2) + 1, nullptr);
    specialBlockExplosions.assign(static_cast<std::size_t>(SpecialBlockType::Unbreakable) + 1, nullptr);
    for (const EffectRow& row : kEffectRows) {
        Core::ObjectPool* pool = this->*row.field;
        switch (row.kind) {
        case EffectKind::CandyExplosion: place(candyExplosions, row.value, pool); break;
        case EffectKind::ElementExplosion: place(elementExplosions, row.value, pool); break;
        case EffectKind::SpecialBlockExplosion: place(specialBlockExplosions, row.value, pool); break;
        default: break;  // looked up by their fields
        }
    }
    // Both syrup layers share one effect.
    auto& syrup2 = elementExplosions[static_cast<std::size_t>(ElementType::Syrup2)];
    if (!syrup2) syrup2 = elementExplosions[static_cast<std::size_t>(ElementType::Syrup1)];
}

Core::ObjectPool* FxPool::GetCandyExplosionPool(CandyColor color) {
    FillLists();
    return At(candyExplosions, color);
}

Core::ObjectPool* FxPool::GetStripedCandyExplosionPool(StripeDirection direction) const {
    return direction == StripeDirection::Horizontal ? horizontalStripedCandyExplosion : verticalStripedCandyExplosion;
}

Core::ObjectPool* FxPool::GetElementExplosion(ElementType type) {
    FillLists();
    return At(elementExplosions, type);
}

Core::ObjectPool* FxPool::GetSpecialBlockExplosion(SpecialBlockType type) {
    FillLists();
    return At(specialBlockExplosions, type);
}

void FxPool::SetBeamSource(Engine::Vec2 position) {
    beamSource = position;
    beamSourceFrame = GetWorld().clock.frameCount;
    hasBeamSource = true;
}

std::optional<Engine::Vec2> FxPool::BeamSource() const {
    if (!hasBeamSource || beamSourceFrame != GetWorld().clock.frameCount) return std::nullopt;
    return beamSource;
}

std::vector<Core::ObjectPool*> FxPool::AllPools() const {
    std::vector<Core::ObjectPool*> pools;
    for (const EffectRow& row : kEffectRows) pools.push_back(this->*row.field);
    return pools;
}

} // namespace Tavrel::Game::Common
