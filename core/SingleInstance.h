#pragma once

#include <algorithm>
#include <vector>

#include "engine/World.h"

namespace Tavrel::Core {

// The one behaviour of type T in each world, for the game's "instance" fields: the first
// one made claims it, a later copy finds it taken. A world's instance is released when it
// is destroyed, so worlds that follow each other on a thread (tests) each get their own.
template <class T>
class SingleInstance {
public:
    static T* Of(const Engine::World* world) {
        for (const Entry& e : Entries()) {
            if (e.world == world) return e.instance;
        }
        return nullptr;
    }
    static T* OfCurrentWorld() { return Of(Engine::World::CurrentOrNull()); }

    // True when `candidate` is now its world's instance (or was already).
    static bool Claim(T* candidate) {
        const Engine::World* world = &candidate->GetWorld();
        if (T* existing = Of(world)) return existing == candidate;
        Entries().push_back({world, candidate});
        return true;
    }
    static void Release(const T* instance) {
        auto& entries = Entries();
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [instance](const Entry& e) { return e.instance == instance; }),
                      entries.end());
    }

private:
    struct Entry {
        const Engine::World* world;
        T* instance;
    };
    static std::vector<Entry>& Entries() {
        thread_local std::vector<Entry> entries;
        return entries;
    }
};

// A second copy of a single-instance object removes itself. It is hidden at once (so none
// of its behaviours wakes, plays or is found) and destroyed a moment later: destroying it
// right away from its own Awake would free it under the caller's feet.
inline void RemoveDuplicate(Engine::GameObject& object) {
    object.SetActive(false);
    object.GetWorld().Destroy(&object, 1e-6f);
}

} // namespace Tavrel::Core
