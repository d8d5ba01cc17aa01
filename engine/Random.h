#pragma once

#include <cstdint>

namespace Tavrel::Engine {

// The world's seedable random source (PCG32). The same seed gives the same sequence on
// every platform, so a seed and a list of inputs replay a game exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // Uniform integer in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // Uniform float in [min, max].
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value();

private:
    std::uint64_t state = 0;
    std::uint64_t inc = 0;
};

} // namespace Tavrel::Engine
