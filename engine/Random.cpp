/*
 * Turns one 64-bit state, stepped once per draw, into 32-bit numbers, ranged integers and floats.
 */
#include "engine/Random.h"

namespace Tavrel::Engine {

void Random::Seed(std::uint64_t seed) {
    state = 0;
    // The increment must be odd for the state to have its full period.
    inc = (seed << 1u) | 1u;
    NextUInt();
    state += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint32_t threshold = (0u - span) % span;
    for (;;) {
        std::uint32_t r = NextUInt();
        // Span 10 gives threshold 6, so draws 0 to 5 are repeated.
        if (r >= threshold) return static_cast<int>(static_cast<std::int64_t>(min) + (r % span));
    }
}

// 24 bits fit a float exactly; the largest, 16777215, gives 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

} // namespace Tavrel::Engine
