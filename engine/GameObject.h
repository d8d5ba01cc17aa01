#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ComponentCast.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

namespace Tavrel::Engine {

// The kinds of component the UI's walks look for. Each class marks itself (and so every
// class derived from it) in its constructor; an object's marks are those of its components.
namespace UIRole {
inline constexpr std::uint8_t kCanvas = 1;
inline constexpr std::uint8_t kGraphic = 2;
inline constexpr std::uint8_t kCanvasGroup = 4;
inline constexpr std::uint8_t kRectMask = 8;
} // namespace UIRole

namespace Detail {
// One address per component type: the key of an object's lookup cache.
template <class T>
inline constexpr char componentTypeKey = 0;
} // namespace Detail

// A scene object: a name, a tag, an active flag, a transform and components.
// Objects are made and destroyed by their World (World::CreateObject, World::Destroy).
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag;
    Transform transform;

    World& GetWorld() const { return *world; }
    ObjectId Id() const { return id; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Shows or hides the object and its children: OnEnable/OnDisable run at once, and the
    // routines of hidden behaviours stop.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Destroy was asked for; the object goes away at the end of the frame.
    bool IsDestroying() const { return destroying; }
    // Kept alive across scene changes.
    bool IsPersistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The first component of type T or derived from it.
    // The board asks every cell for the same few types on every frame, so an answer (a
    // miss included) is remembered until a component is attached.
    template <class T>
    T* GetComponent() const {
        const void* key = &Detail::componentTypeKey<T>;
        for (const LookupEntry& e : lookups) {
            if (e.key == key) return static_cast<T*>(e.found);
        }
        T* result = nullptr;
        for (const auto& c : components) {
            if (auto* t = ComponentCast<T>(c.get())) {
                result = t;
                break;
            }
        }
        LookupEntry& slot = lookups[nextLookup];
        nextLookup = static_cast<std::uint8_t>((nextLookup + 1) % lookups.size());
        slot.key = key;
        // Stored as void* so that a const T round-trips without a cast away of const.
        slot.found = const_cast<void*>(static_cast<const void*>(result));
        return result;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, starting with this object; hidden objects only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform.Children()) {
            if (auto* t = child->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->transform.Parent() ? o->transform.Parent()->gameObject : nullptr) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // The UI roles of all its components together (UIRole bits): whether it has a canvas, a
    // graphic, a canvas group or a mask, without a lookup.
    std::uint8_t UIRoles() const { return uiRoles; }

private:
    friend class World;
    friend class Transform;
    GameObject(World& w, ObjectId i, std::string n);

    void Attach(std::unique_ptr<Component> component);
    void ForgetLookups() const {
        lookups = {};
        nextLookup = 0;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& c : components) {
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        for (Transform* child : transform.Children()) child->gameObject->CollectInChildren(out, includeInactive);
    }

    World* world;
    ObjectId id;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroying = false;
    bool persistent = false;
    std::uint8_t uiRoles = 0;
    std::vector<std::unique_ptr<Component>> components;
    struct LookupEntry {
        const void* key = nullptr;
        void* found = nullptr;
    };
    mutable std::array<LookupEntry, 8> lookups{};
    mutable std::uint8_t nextLookup = 0;
};

} // namespace Tavrel::Engine
