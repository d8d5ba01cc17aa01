#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

// Picking and trigger events over the active colliders of a world.
class Physics2D {
public:
    // The topmost active collider at a world point: the one whose object draws highest
    // (its Renderer's sorting order), then the one made last. nullptr when none is there.
    Collider2D* OverlapPoint(Vec2 world) const;
    // A ray cast with zero direction: the same as OverlapPoint.
    Collider2D* Raycast(Vec2 world) const { return OverlapPoint(world); }
    std::vector<Collider2D*> OverlapPointAll(Vec2 world) const;

    // Compares this frame's trigger overlaps with the last frame's and reports the pairs
    // that came apart to the behaviours of both objects.
    void DispatchTriggerExits();

    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    std::size_t ColliderCount() const { return colliders.size(); }
    // The enabled colliders in the order they were enabled (the order OverlapPoint breaks
    // ties by), for lookups that know more about where their colliders stand.
    const std::vector<Collider2D*>& Colliders() const { return colliders; }

private:
    std::vector<Collider2D*> colliders;  // in the order they were enabled
    std::vector<std::pair<Collider2D*, Collider2D*>> touching;
};

} // namespace Tavrel::Engine
