#include "game/common/FxPool.h"

#include <cstddef>

#include "core/ObjectPool.h"
#include "engine/World.h"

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
    candyExplosions = {blueCandyExplosion,   greenCandyExplosion, orangeCandyExplosion,
                       purpleCandyExplosion, redCandyExplosion,   yellowCandyExplosion};
    // Both syrup layers share one effect; plain cells have none.
    elementExplosions = {nullptr, honeyExplosion, iceExplosion, syrupExplosion, syrupExplosion};
    // Unbreakable blocks never break, so they have no effect.
    specialBlockExplosions = {marshmallowExplosion, chocolateExplosion, nullptr};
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
    return {spawnParticles,
            blueCandyExplosion,
            greenCandyExplosion,
            orangeCandyExplosion,
            purpleCandyExplosion,
            redCandyExplosion,
            yellowCandyExplosion,
            horizontalStripedCandyExplosion,
            verticalStripedCandyExplosion,
            wrappedCandyExplosion,
            colorBombExplosion,
            honeyExplosion,
            iceExplosion,
            syrupExplosion,
            marshmallowExplosion,
            chocolateExplosion,
            collectableExplosion,
            complimentTextPool,
            lollipopAnimationPool,
            boosterBombAnimationPool,
            scoreTextPool};
}

} // namespace Tavrel::Game::Common
