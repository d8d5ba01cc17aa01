#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

// A 2D shape for picking and triggers. A trigger collider reports the colliders that stop
// overlapping it through Behaviour::OnTriggerExit2D.
class Collider2D : public Behaviour {
public:
    Vec2 offset;
    bool isTrigger = false;

    virtual bool OverlapPoint(Vec2 world) const = 0;
    virtual Rect WorldBounds() const = 0;
    virtual bool Overlaps(const Collider2D& other) const;

protected:
    Vec2 Center() const;
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};
    bool OverlapPoint(Vec2 world) const override;
    Rect WorldBounds() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vec2 world) const override;
    Rect WorldBounds() const override;
    bool Overlaps(const Collider2D& other) const override;
};

} // namespace Tavrel::Engine
