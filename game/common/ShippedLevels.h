#pragma once

#include <vector>

#include "engine/Fwd.h"

namespace Tavrel::Game::Common {

// The level numbers that have a file, listed once (one look at the "Levels" folders when the
// game starts), so choosing a level never probes the disk number by number: a "next_level"
// of two billion costs the same as one of two.
class ShippedLevels {
public:
    ShippedLevels() = default;
    // "Levels/<n>" for every n written in plain decimal without leading zeros.
    explicit ShippedLevels(const Engine::Resources& resources);
    // The same, listed once per set of resources: worlds made from a copy of them (the
    // playtest's games) take the list the first one made instead of reading the folders again.
    static ShippedLevels Of(Engine::Resources& resources);

    bool Empty() const { return numbers.empty(); }
    bool Has(int level) const;
    // The highest level that ships; 0 when none does.
    int Last() const { return numbers.empty() ? 0 : numbers.back(); }
    // The level to play when the player is at `wanted`: the highest shipped level at or below
    // it (past the last level, the last one), and at least 1.
    int Clamp(int wanted) const;

private:
    std::vector<int> numbers;  // ascending
};

} // namespace Tavrel::Game::Common
