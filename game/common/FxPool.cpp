/*
 * Finds the pool that supplies the effect for an explosion. FillLists sorts the pool fields named
 * by kEffectRows into lists indexed by enum value, and the lookups that use those lists call it
 * first, so they work before Start has run. The beam source is separate: a position stamped with
 * the frame it was set in.
 */
#include "game/common/FxPool.h"

#include "core/ObjectPool.h"
#include "engine/World.h"
#include "game/common/PieceKinds.h"

namespace Tavrel::Game::Common {

void FxPool::Start() { FillLists(); }

void FxPool::FillLists() {
    // The lists are filled once, so a pool field assigned after that does not reach them.
    if (filled) return;
    filled = true;
    candyExplosions.clear();
    // Plain cells have no effect; unbreakable blocks never break, so they have none either.
    elementExplosions.assign(static_cast<std::size_t>(ElementType::Syrup2) + 1, nullptr);
    specialBlockExplosions.assign(static_cast<std::size_t>(SpecialBlockType::Unbreakable) + 1, nullptr);
    for (const EffectRow& row : kEffectRows) {
        Core::ObjectPool* pool = this->*row.field;
        switch (row.kind) {
        case EffectKind::CandyExplosion: PlacePool(candyExplosions, row.value, pool); break;
        case EffectKind::ElementExplosion: PlacePool(elementExplosions, row.value, pool); break;
        case EffectKind::SpecialBlockExplosion: PlacePool(specialBlockExplosions, row.value, pool); break;
        default: break;  // looked up by their fields
        }
    }
    // Both syrup layers share one effect.
    auto& syrup2 = elementExplosions[static_cast<std::size_t>(ElementType::Syrup2)];
    // Fills in only when the table gave Syrup2 no pool of its own.
    if (!syrup2) syrup2 = elementExplosions[static_cast<std::size_t>(ElementType::Syrup1)];
}

Core::ObjectPool* FxPool::GetCandyExplosionPool(CandyColor color) {
    FillLists();
    return PoolAt(candyExplosions, color);
}

Core::ObjectPool* FxPool::GetStripedCandyExplosionPool(StripeDirection direction) const {
    return direction == StripeDirection::Horizontal ? horizontalStripedCandyExplosion : verticalStripedCandyExplosion;
}

Core::ObjectPool* FxPool::GetElementExplosion(ElementType type) {
    FillLists();
    return PoolAt(elementExplosions, type);
}

Core::ObjectPool* FxPool::GetSpecialBlockExplosion(SpecialBlockType type) {
    FillLists();
    return PoolAt(specialBlockExplosions, type);
}

void FxPool::SetBeamSource(Engine::Vec2 position) {
    beamSource = position;
    // The frame number makes the position lapse by itself; nobody has to clear it.
    beamSourceFrame = GetWorld().clock.frameCount;
    hasBeamSource = true;
}

std::optional<Engine::Vec2> FxPool::BeamSource() const {
    // The flag is needed because beamSourceFrame starts at 0 and would match a clock still at
    // frame 0.
    if (!hasBeamSource || beamSourceFrame != GetWorld().clock.frameCount) return std::nullopt;
    return beamSource;
}

// Reads the fields, not the lists, so it needs no FillLists; a field left unset comes out as null.
std::vector<Core::ObjectPool*> FxPool::AllPools() const {
    std::vector<Core::ObjectPool*> pools;
    for (const EffectRow& row : kEffectRows) pools.push_back(this->*row.field);
    return pools;
}

} // namespace Tavrel::Game::Common
