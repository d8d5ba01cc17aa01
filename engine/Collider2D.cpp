/*
 * Tests 2D shapes against points and against each other in world space. A collider is registered
 * with its world's physics when enabled and unregistered when disabled. Position and scale are
 * read from the transform on every call, so no result is kept here. Pairs are compared by bounding
 * rectangle, except two circles, which are compared by distance.
 */
#include "engine/Collider2D.h"

#include <cmath>

#include "engine/Physics2D.h"
#include "engine/World.h"

namespace Tavrel::Engine {

Vec2 Collider2D::Center() const { return GetTransform().TransformPoint(offset); }

void Collider2D::OnEnable() { GetWorld().physics.Register(this); }

void Collider2D::OnDisable() { GetWorld().physics.Unregister(this); }

bool Collider2D::Overlaps(const Collider2D& other) const { return WorldBounds().Overlaps(other.WorldBounds()); }

Rect BoxCollider2D::WorldBounds() const {
    Vec2 center;
    Vec2 scale;
    GetTransform().WorldPointAndScale(offset, center, scale);
    // The absolute values keep a mirrored object's rectangle positive: size 2 at scale -1.5 gives
    // width 3.
    return Rect::FromCenter(center, {std::abs(size.x * scale.x), std::abs(size.y * scale.y)});
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const { return WorldBounds().Contains(world); }

Rect CircleCollider2D::WorldBounds() const {
    Vec2 scale = GetTransform().LossyScale();
    float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    return Rect::FromCenter(Center(), {2 * r, 2 * r});
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 scale = GetTransform().LossyScale();
    float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    return (world - Center()).LengthSquared() <= r * r;
}

bool CircleCollider2D::Overlaps(const Collider2D& other) const {
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&other)) {
        Vec2 s1 = GetTransform().LossyScale(), s2 = other.GetTransform().LossyScale();
        float r1 = radius * std::max(std::abs(s1.x), std::abs(s1.y));
        float r2 = circle->radius * std::max(std::abs(s2.x), std::abs(s2.y));
        // Touching counts: radii 1 and 2 at distance 3 compare 9 <= 9.
        return (Center() - circle->Center()).LengthSquared() <= (r1 + r2) * (r1 + r2);
    }
    return Collider2D::Overlaps(other);
}

} // namespace Tavrel::Engine
