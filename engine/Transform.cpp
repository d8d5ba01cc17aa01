/*
 * Turns local position, scale and z rotation into world values and back by walking the parent
 * links; nothing is cached, so a changed local field or parent shows in the next read. Going up,
 * each level scales, then rotates, then moves the point; the inverse undoes these in the opposite
 * order, from the root down. The re-parenting and sibling code relies on a transform being listed
 * in its parent's children or, with no parent, in the world's roots, and that list's order is the
 * sibling order.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Tavrel::Engine {

namespace {
// Counter-clockwise with y up: 90 degrees takes (1, 0) to (0, 1).
[[gnu::noinline]] Vec2 Turned(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Almost nothing turns: the common case stays a compare.
inline Vec2 Rotated(Vec2 v, float degrees) { return degrees == 0.0f ? v : Turned(v, degrees); }
} // namespace

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 p = Rotated(Vec2::Scale(local, localScale), localRotation) + localPosition;
    return parent ? parent->TransformPoint(p) : p;
}

void Transform::WorldPointAndScale(Vec2 local, Vec2& point, Vec2& scale) const {
    // The point goes up from this transform, as TransformPoint does; the scale is multiplied
    // from the root down, as LossyScale does (float products depend on their order).
    constexpr int kChain = 16;
    const Transform* chain[kChain];
    int depth = 0;
    Vec2 p = local;
    const Transform* t = this;
    for (; t && depth < kChain; t = t->parent) {
        p = Rotated(Vec2::Scale(p, t->localScale), t->localRotation) + t->localPosition;
        chain[depth++] = t;
    }
    if (t) {
        // Deeper than the chain holds: the rest the plain way.
        point = t->TransformPoint(p);
        scale = t->LossyScale();
    } else {
        point = p;
        // The root's own scale seeds the product, and lowering depth keeps the loop below from
        // multiplying it in twice. The walk starts at this, so depth is at least 1 here.
        scale = chain[depth - 1]->localScale;
        --depth;
    }
    while (depth > 0) scale = Vec2::Scale(scale, chain[--depth]->localScale);
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent ? parent->InverseTransformPoint(world) : world;
    p = Rotated(p - localPosition, -localRotation);
    // An axis scaled to zero can't be undone, so it maps to 0 instead of dividing by zero.
    return {localScale.x != 0.0f ? p.x / localScale.x : 0.0f, localScale.y != 0.0f ? p.y / localScale.y : 0.0f};
}

// Its own scale and rotation play no part: they act on points inside this transform, not on its
// origin.
Vec2 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec2 world) { localPosition = parent ? parent->InverseTransformPoint(world) : world; }

Vec2 Transform::LossyScale() const {
    return parent ? Vec2::Scale(parent->LossyScale(), localScale) : localScale;
}

float Transform::Rotation() const { return parent ? parent->Rotation() + localRotation : localRotation; }

void Transform::SetParent(Transform* newParent, bool keepWorldPosition) {
    if (newParent == parent) return;
    // An object never becomes its own ancestor.
    for (Transform* t = newParent; t; t = t->parent) {
        // The walk begins at newParent itself, so parenting to oneself is refused too, with
        // nothing changed.
        if (t == this) return;
    }
    // The world values must be read before the links change, as they come through the old parent.
    const Vec2 worldPosition = Position();
    const Vec2 worldScale = LossyScale();
    const float worldRotation = Rotation();
    World& world = gameObject->GetWorld();

    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        world.RemoveRoot(*this);
    }
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
    } else {
        world.roots.push_back(this);
    }
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        const Vec2 parentScale = parent ? parent->LossyScale() : Vec2{1, 1};
        // A world scale of 2 under a parent scale of 4 gives 0.5; under a zero parent scale the
        // world value is kept as the local one.
        localScale = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                      parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y};
        localRotation = worldRotation - (parent ? parent->Rotation() : 0.0f);
    }
    world.UpdateActiveInHierarchy(*gameObject, parent ? parent->gameObject->ActiveInHierarchy() : true);
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children) {
        if (c->gameObject->name == childName) return c;
    }
    return nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    const auto& list = parent ? parent->children : gameObject->GetWorld().roots;
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto& list = parent ? parent->children : gameObject->GetWorld().roots;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal, so index counts places among the others: A moved to 2 in A, B, C
    // gives B, C, A.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    auto& list = parent ? parent->children : gameObject->GetWorld().roots;
    SetSiblingIndex(list.size());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

} // namespace Tavrel::Engine
