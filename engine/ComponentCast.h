#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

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
    // Sets of two, most recently used first: two types that share a set (the board's pieces
    // and their animators did) both stay remembered, instead of a dynamic_cast each time
    // they take turns.
    static constexpr std::size_t kSetBits = 6;
    static constexpr std::size_t kSets = std::size_t{1} << kSetBits;
    static CastSlot* SetOf(const std::type_info* type) {
        // type_info objects sit a few words apart: spread the address over every set.
        const auto set = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ULL) >>
                                                  (64 - kSetBits));
        return sets[set];
    }
    // One table per thread: every playtest worker runs its own world.
    static inline thread_local CastSlot sets[kSets][2]{};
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
        Detail::CastSlot* set = Detail::CastMemo<Target>::SetOf(type);
        if (set[0].type != type) {
            if (set[1].type == type) {
                std::swap(set[0], set[1]);
            } else {
                Target* cast = dynamic_cast<Target*>(source);
                set[1] = set[0];
                set[0] = {type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(source) : 0,
                          cast != nullptr};
                return cast;
            }
        }
        const Detail::CastSlot& slot = set[0];
        return slot.found ? reinterpret_cast<Target*>(reinterpret_cast<char*>(source) + slot.offset) : nullptr;
    }
}

} // namespace Tavrel::Engine
