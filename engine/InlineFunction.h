/*
 * Holds one callable in a fixed buffer and reaches it through a table of three functions: call,
 * move and destroy. The constructor chooses the table. The buffer then contains either the
 * callable itself or a pointer to one on the heap, and only the table knows which. `ops` is null
 * exactly when the wrapper is empty, so moves and destruction test it before touching the buffer.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Tavrel::Engine {

template <class Signature, std::size_t Capacity = 64>
class InlineFunction;

// A move-only std::function that keeps a callable of up to `Capacity` bytes inside itself:
// the completion and step actions of tweens are made by the dozen on every move, and a
// std::function puts any lambda that captures more than two pointers on the heap. A larger
// callable still works, from the heap. An empty std::function or a null function pointer
// makes an empty one.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}
    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>)
    InlineFunction(F&& f) {
        // A type that converts to bool is tested first, so a null function pointer leaves `ops`
        // null.
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return;
        }
        if constexpr (kFits<D>) {
            ::new (static_cast<void*>(storage)) D(std::forward<F>(f));
            ops = &kInline<D>;
        } else {
            *reinterpret_cast<D**>(storage) = new D(std::forward<F>(f));
            ops = &kHeap<D>;
        }
    }
    InlineFunction(InlineFunction&& other) noexcept { Take(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // Without this test a self-move would destroy the callable and then find nothing to take.
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops != nullptr; }
    // The wrapper must not be empty here. The const_cast lets a mutable lambda change its own
    // state through a const wrapper.
    R operator()(Args... args) const { return ops->invoke(const_cast<unsigned char*>(storage), std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*invoke)(void* self, Args&&... args);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void* self) noexcept;
    };
    template <class D>
    static R Call(D& callable, Args&&... args) {
        if constexpr (std::is_void_v<R>) {
            std::invoke(callable, std::forward<Args>(args)...);
        } else {
            return std::invoke(callable, std::forward<Args>(args)...);
        }
    }
    // A callable whose move may throw goes to the heap, where moving only copies a pointer, since
    // the wrapper's own move is noexcept.
    template <class D>
    static constexpr bool kFits = sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
                                  std::is_nothrow_move_constructible_v<D>;
    template <class D>
    static constexpr Ops kInline = {
        [](void* self, Args&&... args) -> R { return Call(*static_cast<D*>(self), std::forward<Args>(args)...); },
        [](void* to, void* from) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* self) noexcept { static_cast<D*>(self)->~D(); },
    };
    template <class D>
    static constexpr Ops kHeap = {
        [](void* self, Args&&... args) -> R { return Call(**static_cast<D**>(self), std::forward<Args>(args)...); },
        [](void* to, void* from) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* self) noexcept { delete *static_cast<D**>(self); },
    };

    // `ops` is cleared before the destructor runs, so a callable that reaches back to this wrapper
    // finds it empty and is not destroyed twice.
    void Reset() noexcept {
        if (const Ops* was = ops) {
            ops = nullptr;
            was->destroy(storage);
        }
    }
    // This wrapper must be empty on entry, or its callable would be overwritten undestroyed. The
    // table's move already ends the source's ownership, so `other` is only marked empty.
    void Take(InlineFunction& other) noexcept {
        if (!other.ops) return;
        other.ops->move(storage, other.storage);
        ops = other.ops;
        other.ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage[Capacity];
    const Ops* ops = nullptr;
};

} // namespace Tavrel::Engine
