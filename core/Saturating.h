#pragma once

#include <limits>

namespace Tavrel::Core {

// Scores, coins, lives and counters are 32-bit integers, the width the profile stores. They
// never wrap: a sum past either bound stops at that bound (2,147,483,647 points is far beyond
// any real game, so only a broken configuration ever reaches it).
constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int SaturatingSub(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Adds to `value` in place and returns the new value.
constexpr int& SaturatingAddTo(int& value, int amount) {
    value = SaturatingAdd(value, amount);
    return value;
}

} // namespace Tavrel::Core
