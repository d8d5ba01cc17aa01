#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Fwd.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// One object pool per explosion effect; like TilePool, the pools are its children.
class FxPool : public Engine::Behaviour {
public:
    Core::ObjectPool* spawnParticles = nullptr;
    Core::ObjectPool* blueCandyExplosion = nullptr;
    Core::ObjectPool* greenCandyExplosion = nullptr;
    Core::ObjectPool* orangeCandyExplosion = nullptr;
    Core::ObjectPool* purpleCandyExplosion = nullptr;
    Core::ObjectPool* redCandyExplosion = nullptr;
    Core::ObjectPool* yellowCandyExplosion = nullptr;
    Core::ObjectPool* horizontalStripedCandyExplosion = nullptr;
    Core::ObjectPool* verticalStripedCandyExplosion = nullptr;
    Core::ObjectPool* wrappedCandyExplosion = nullptr;
    Core::ObjectPool* colorBombExplosion = nullptr;
    Core::ObjectPool* honeyExplosion = nullptr;
    Core::ObjectPool* iceExplosion = nullptr;
    Core::ObjectPool* syrupExplosion = nullptr;
    Core::ObjectPool* marshmallowExplosion = nullptr;
    Core::ObjectPool* chocolateExplosion = nullptr;
    Core::ObjectPool* collectableExplosion = nullptr;
    Core::ObjectPool* complimentTextPool = nullptr;
    Core::ObjectPool* lollipopAnimationPool = nullptr;
    Core::ObjectPool* boosterBombAnimationPool = nullptr;
    // The points of a match rising from it.
    Core::ObjectPool* scoreTextPool = nullptr;

    std::vector<Core::ObjectPool*> candyExplosions;         // by CandyColor
    std::vector<Core::ObjectPool*> elementExplosions;       // by ElementType, None has none
    std::vector<Core::ObjectPool*> specialBlockExplosions;  // by SpecialBlockType, Unbreakable has none

    void Start() override;

    Core::ObjectPool* GetCandyExplosionPool(CandyColor color);
    Core::ObjectPool* GetStripedCandyExplosionPool(StripeDirection direction) const;
    Core::ObjectPool* GetElementExplosion(ElementType type);
    Core::ObjectPool* GetSpecialBlockExplosion(SpecialBlockType type);

    std::vector<Core::ObjectPool*> AllPools() const;

    // Where the colour bomb going off in this frame stands: the candies it takes show a beam
    // from there. Known only in the frame it was set.
    void SetBeamSource(Engine::Vec2 position);
    std::optional<Engine::Vec2> BeamSource() const;

private:
    void FillLists();
    bool filled = false;
    Engine::Vec2 beamSource{};
    std::uint64_t beamSourceFrame = 0;
    bool hasBeamSource = false;
};

} // namespace Tavrel::Game::Common
