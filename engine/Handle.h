#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Fwd.h"

namespace Tavrel::Engine {

// Objects are addressed by slot and generation: a slot is reused after its object is
// destroyed, and the generation tells old handles that their object is gone.
struct ObjectId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsValid() const { return index != std::numeric_limits<std::uint32_t>::max(); }
};

class ObjectSlots {
public:
    bool IsAlive(ObjectId id) const {
        return id.index < slots.size() && slots[id.index].generation == id.generation && slots[id.index].object;
    }
    GameObject* Get(ObjectId id) const { return IsAlive(id) ? slots[id.index].object : nullptr; }
    // How many objects have gone so far: whatever was alive when it last read the same is
    // still alive.
    std::uint64_t Freed() const { return freed; }

private:
    friend class World;
    std::uint64_t freed = 0;
    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeList;
};

namespace Detail {
const ObjectSlots* SlotsOf(const GameObject& object);
ObjectId IdOf(const GameObject& object);
const GameObject& ObjectOf(const GameObject& object);
template <class T>
const GameObject& ObjectOf(const T& component) {
    return *component.gameObject;
}
} // namespace Detail

// A reference to an object or a component that reads as missing once its object has been
// destroyed. Anything that can outlive an object (routines, tweens, callbacks, popups) holds
// it through a handle, never through a raw pointer.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <class U>
    Handle(const Handle<U>& other) : slots(other.slots), id(other.id), ptr(other.ptr) {}

    void Reset(T* target = nullptr) {
        ptr = target;
        if (target) {
            const GameObject& object = Detail::ObjectOf(*target);
            slots = Detail::SlotsOf(object);
            id = Detail::IdOf(object);
        } else {
            slots = nullptr;
            id = {};
        }
    }

    T* Get() const { return (ptr && slots && slots->IsAlive(id)) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Handle;
    const ObjectSlots* slots = nullptr;
    ObjectId id;
    T* ptr = nullptr;
};

} // namespace Tavrel::Engine
