/*
 * Converts clock time points to and from 64-bit dates and their decimal text. Writing runs from
 * ToText through ToBinary to UtcTicks; reading runs from Parse to FromBinary, which picks a path
 * by the kind bits. Both paths end in FromUtcTicks, where the clock's own range is checked. Failed
 * reads come back as nullopt, to which Parse adds a message.
 */
#include "core/DateTimeTicks.h"

#include <charconv>
#include <ctime>
#include <type_traits>

namespace Tavrel::Core {

namespace {

using namespace std::chrono;
using TimePoint = DateTimeTicks::TimePoint;
using Ticks = DateTimeTicks::Ticks;

// Our clock must count at least as finely as the ticks, or converting to it could overflow.
static_assert(std::ratio_less_equal_v<TimePoint::period, Ticks::period>);

// A local time whose UTC ticks would fall before year 1 wraps around the top of the 62 bits.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
// Divides evenly, to 719162: subtracting it turns a day number counted from year 1 into one
// counted from 1970.
constexpr std::int64_t kDaysFrom0001To1970 = DateTimeTicks::UnixEpochTicks / DateTimeTicks::TicksPerDay;

// Ticks since 1970 that a time point can hold.
constexpr std::int64_t kMinSinceEpoch = duration_cast<Ticks>(TimePoint::duration::min()).count();
// duration_cast truncates toward zero, so both limits lie within the clock's range and can be
// converted back without overflow.
constexpr std::int64_t kMaxSinceEpoch = duration_cast<Ticks>(TimePoint::duration::max()).count();

constexpr bool InFormRange(std::int64_t ticks) { return ticks >= 0 && ticks <= DateTimeTicks::MaxTicks; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

std::int64_t DateTimeTicks::UtcTicks(TimePoint time) {
    // floor rounds toward the past on both sides of 1970: 50 ns before it gives tick -1, where a
    // plain cast would give 0.
    return floor<Ticks>(time.time_since_epoch()).count() + UnixEpochTicks;
}

std::optional<TimePoint> DateTimeTicks::FromUtcTicks(std::int64_t ticks) {
    if (!InFormRange(ticks)) return std::nullopt;
    const std::int64_t since = ticks - UnixEpochTicks;
    // Must come before the cast, which multiplies by 100 on a nanosecond clock and would overflow
    // for a year such as 3000.
    if (since < kMinSinceEpoch || since > kMaxSinceEpoch) return std::nullopt;
    return TimePoint(duration_cast<TimePoint::duration>(Ticks(since)));
}

std::optional<std::int64_t> DateTimeTicks::LocalTicks(TimePoint time) {
    const auto sinceEpoch = time.time_since_epoch();
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    // Since the seconds were floored, this is never negative: a quarter second before 1970 is
    // second -1 plus 7'500'000 ticks.
    const std::int64_t fraction = floor<Ticks>(sinceEpoch - wholeSeconds).count();
    const std::time_t t = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::nullopt;
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    // The local date is counted as a plain calendar date, so the result is a clock reading, not a
    // moment: 01:00 on 1970-01-01 gives UnixEpochTicks plus 3600 seconds of ticks in any zone.
    const std::int64_t daysSince1970 = sys_days(date).time_since_epoch().count();
    const std::int64_t secondOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return UnixEpochTicks + (daysSince1970 * 86'400 + secondOfDay) * TicksPerSecond + fraction;
}

std::optional<TimePoint> DateTimeTicks::FromLocalTicks(std::int64_t ticks) {
    if (!InFormRange(ticks)) return std::nullopt;
    const std::int64_t dayNumber = ticks / TicksPerDay;
    const std::int64_t tickOfDay = ticks % TicksPerDay;
    const std::int64_t secondOfDay = tickOfDay / TicksPerSecond;
    const year_month_day date{sys_days{days{dayNumber - kDaysFrom0001To1970}}};

    std::tm wanted{};
    wanted.tm_year = static_cast<int>(date.year()) - 1900;
    wanted.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    wanted.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    wanted.tm_hour = static_cast<int>(secondOfDay / 3600);
    wanted.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    wanted.tm_sec = static_cast<int>(secondOfDay % 60);
    wanted.tm_isdst = -1;  // the zone's rules decide
    // mktime rewrites its argument, so it gets a copy and `wanted` stays intact for the comparison
    // below.
    std::tm normalized = wanted;
    const std::time_t t = std::mktime(&normalized);
    if (t == static_cast<std::time_t>(-1)) {
        // -1 is also one second before 1970 UTC: it is an answer only if it reads back so.
        std::tm check{};
        if (!localtime_r(&t, &check) || check.tm_year != wanted.tm_year || check.tm_mon != wanted.tm_mon ||
            check.tm_mday != wanted.tm_mday || check.tm_hour != wanted.tm_hour || check.tm_min != wanted.tm_min ||
            check.tm_sec != wanted.tm_sec)
            return std::nullopt;
    }
    const std::int64_t seconds = static_cast<std::int64_t>(t);
    // Beyond this the moment lies far outside every range we could hold.
    if (seconds < -(std::int64_t{1} << 40) || seconds > (std::int64_t{1} << 40)) return std::nullopt;
    // mktime works in whole seconds; the part of a second it never saw is added back here.
    return FromUtcTicks(UnixEpochTicks + seconds * TicksPerSecond + tickOfDay % TicksPerSecond);
}

std::int64_t DateTimeTicks::ToBinary(TimePoint time) {
    std::int64_t ticks = UtcTicks(time);
    // Without the wrap, the sign bits of a negative count would spill into the kind bits.
    if (ticks < 0) ticks += kTicksCeiling;  // before year 1 in UTC: wraps, as the form does
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | KindLocal);
}

std::optional<TimePoint> DateTimeTicks::FromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    const std::uint64_t kind = bits & KindMask;
    auto ticks = static_cast<std::int64_t>(bits & TicksMask);
    if (kind & KindLocal) {
        // Counts in the last day below 2^62 are wrapped negatives: 2^62 - 1 becomes -1, which
        // FromUtcTicks then rejects.
        if (ticks > kTicksCeiling - TicksPerDay) ticks -= kTicksCeiling;
        return FromUtcTicks(ticks);
    }
    if (kind == KindUtc) return FromUtcTicks(ticks);
    return FromLocalTicks(ticks);
}

std::string DateTimeTicks::ToText(TimePoint time) { return std::to_string(ToBinary(time)); }

DateTimeTicks::ParseResult DateTimeTicks::Parse(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    std::string_view digits = text.substr(begin, end - begin);
    auto fail = [text](std::string_view why) {
        const bool cut = text.size() > 64;
        return ParseResult{std::nullopt, "\"" + std::string(text.substr(0, 64)) + (cut ? "...\" " : "\" ") + std::string(why)};
    };
    if (digits.empty()) return {std::nullopt, "an empty date"};
    // from_chars accepts '-' but not '+', so the plus is removed by hand; the check after it stops
    // "+-5" from being read as -5.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return fail("is not a whole number");
    }
    std::int64_t binary = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), binary);
    if (ec == std::errc::result_out_of_range) return fail("does not fit in 64 bits");
    // from_chars stops quietly at the first character it can't use: "12x" yields 12, and only the
    // end pointer shows the leftover.
    if (ec != std::errc() || ptr != digits.data() + digits.size())
        return fail("is not a whole number");
    auto time = FromBinary(binary);
    if (!time) return fail("is a date out of range");
    return {time, {}};
}

} // namespace Tavrel::Core
