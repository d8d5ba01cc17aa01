#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace Tavrel::Core {

// The 64-bit date form the profile keeps moments in ("next_life_time"): the low 62 bits count
// 100-ns ticks since 0001-01-01 00:00:00, the top two bits give the kind of time:
//   00 unspecified: the ticks are a wall-clock reading of no particular zone (we read it as
//      local time),
//   01 UTC: the ticks are UTC,
//   10 local, 11 local in the repeated hour of a daylight-saving change: the ticks are the
//      moment in UTC; reading it back gives the same local time in any zone.
// We always write the local kind, so the text of a stored moment is a negative number.
//
// The local zone is the C library's (TZ, localtime_r, mktime), so tests can switch it. Moments
// are std::chrono::system_clock time points, whose range (about 1678 to 2262 with a nanosecond
// clock) is narrower than the form's 0001 to 9999: anything outside it fails to read.
class DateTimeTicks {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // A time span in ticks, as the lives countdown keeps it.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 1970-01-01 00:00:00 and 9999-12-31 23:59:59.9999999 in ticks.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    static constexpr std::uint64_t KindUtc = 0x4000'0000'0000'0000ULL;
    static constexpr std::uint64_t KindLocal = 0x8000'0000'0000'0000ULL;
    static constexpr std::uint64_t KindMask = 0xC000'0000'0000'0000ULL;
    static constexpr std::uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;

    // Ticks of a moment in UTC, and the moment of UTC ticks (nullopt when out of range).
    static std::int64_t UtcTicks(TimePoint time);
    static std::optional<TimePoint> FromUtcTicks(std::int64_t ticks);
    // The local wall-clock reading of a moment in ticks, and back (a reading that falls in the
    // hour skipped by a daylight-saving change is taken as the C library's mktime takes it).
    static std::optional<std::int64_t> LocalTicks(TimePoint time);
    static std::optional<TimePoint> FromLocalTicks(std::int64_t ticks);

    // The binary form of a moment, as local time.
    static std::int64_t ToBinary(TimePoint time);
    // The moment of a binary value of any kind; nullopt when it lies outside the range.
    static std::optional<TimePoint> FromBinary(std::int64_t binary);

    // The binary form as decimal text, and back.
    static std::string ToText(TimePoint time);
    struct ParseResult {
        std::optional<TimePoint> time;
        std::string error;  // why there is no time: "not a number", "out of range"
        explicit operator bool() const { return time.has_value(); }
    };
    // Accepts surrounding blanks and a leading '+' or '-'; anything else fails, never throws.
    static ParseResult Parse(std::string_view text);
};

} // namespace Tavrel::Core
