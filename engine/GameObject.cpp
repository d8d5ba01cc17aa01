/*
 * Holds an object's own active flag, while its world attaches components and carries visibility
 * changes through the hierarchy. The Detail functions let Handle reach an object's slots and id
 * without needing the full class.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/World.h"

namespace Tavrel::Engine {

namespace Detail {
const ObjectSlots* SlotsOf(const GameObject& object) { return &object.GetWorld().Slots(); }
ObjectId IdOf(const GameObject& object) { return object.Id(); }
const GameObject& ObjectOf(const GameObject& object) { return object; }
} // namespace Detail

GameObject::GameObject(World& w, ObjectId i, std::string n) : name(std::move(n)), transform(*this), world(&w), id(i) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    // A root counts as having an active parent.
    const bool parentActive = transform.Parent() ? transform.Parent()->gameObject->ActiveInHierarchy() : true;
    world->UpdateActiveInHierarchy(*this, parentActive);
}

bool GameObject::IsPersistent() const {
    const Transform* t = &transform;
    while (t->Parent()) t = t->Parent();
    // Only the root's flag decides; one set on a child has no effect here.
    return t->gameObject->persistent;
}

void GameObject::Attach(std::unique_ptr<Component> component) { world->Attach(*this, std::move(component)); }

} // namespace Tavrel::Engine
