#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/Fwd.h"

namespace Tavrel::Engine {

namespace Detail {
// Where a T sits inside a component of one concrete type, or that it has none: the same for
// every object of that type, so it is found with dynamic_cast once and remembered. A
// dynamic_cast that fails compares type names along the whole class tree, and the board and
// the UI walks ask every object for the same few types frame after frame.
struct CastSlot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool found = false;
};
template <class T>
struct CastMemo {
    // Enough that the few hundred component types of a game seldom share a slot (a shared
    // slot means a dynamic_cast each time the two types take turns).
    static constexpr std::size_t kSlotBits = 7;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    static std::size_t SlotOf(const std::type_info* type) {
        // type_info objects sit a few words apart: spread the address over every slot.
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ULL) >>
                                        (64 - kSlotBits));
    }
    // One table per thread: every playtest worker runs its own world.
    static inline thread_local CastSlot slots[kSlots]{};
};
} // namespace Detail

// dynamic_cast<T*>(component), answered from the memo for the component's concrete type.
template <class T, class C>
T* ComponentCast(C* component) {
    static_assert(std::is_base_of_v<Component, std::remove_cv_t<C>>);
    if (!component) return nullptr;
    using Target = std::remove_cv_t<T>;
    using Source = std::remove_cv_t<C>;
    auto* source = const_cast<Source*>(component);
    if constexpr (std::is_base_of_v<Target, Source>) {
        return source;
    } else {
        const std::type_info* type = &typeid(*source);
        auto& slot = Detail::CastMemo<Target>::slots[Detail::CastMemo<Target>::SlotOf(type)];
        if (slot.type != type) {
            Target* cast = dynamic_cast<Target*>(source);
            slot.type = type;
            slot.found = cast != nullptr;
            slot.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(source) : 0;
            return cast;
        }
        return slot.found ? reinterpret_cast<Target*>(reinterpret_cast<char*>(source) + slot.offset) : nullptr;
    }
}

} // namespace Tavrel::Engine
