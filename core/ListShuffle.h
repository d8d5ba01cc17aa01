#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace Tavrel::Core {

// Shuffles lists in place (Fisher-Yates from the end) with one shared generator per thread,
// seeded from the clock. The simulation seeds it so that a game replays exactly.
class ListShuffle {
public:
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, Generator());
    }
    // With a given generator: the game's shuffles draw from the world's seeded source.
    template <class T>
    static void Shuffle(std::vector<T>& list, Engine::Random& random) {
        auto n = static_cast<int>(list.size());
        while (n > 1) {
            int k = random.Range(0, n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
    static void Seed(std::uint64_t seed) { Generator().Seed(seed); }

private:
    static Engine::Random& Generator();
};

} // namespace Tavrel::Core
