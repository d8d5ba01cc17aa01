#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

// Position, scale and z rotation relative to the parent, plus the parent and the ordered
// children. World values are derived on demand: boards are shallow.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject;

    Vec2 localPosition;
    Vec2 localScale{1.0f, 1.0f};
    float localRotation = 0.0f;  // degrees, counter-clockwise

    Vec2 Position() const;
    void SetPosition(Vec2 world);
    Vec2 LossyScale() const;
    float Rotation() const;
    // Maps a point between this transform's local space and the world.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    // TransformPoint(local) and LossyScale() in one walk up the parents, with the very same
    // arithmetic (hit tests ask both of every collider).
    void WorldPointAndScale(Vec2 local, Vec2& point, Vec2& scale) const;

    Transform* Parent() const { return parent; }
    // Re-parents; with `keepWorldPosition` the object stays where it is in the world.
    void SetParent(Transform* newParent, bool keepWorldPosition = true);
    const std::vector<Transform*>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    Transform* GetChild(std::size_t i) const { return children[i]; }
    Transform* Find(std::string_view childName) const;

    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class World;
    friend class GameObject;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};

} // namespace Tavrel::Engine
