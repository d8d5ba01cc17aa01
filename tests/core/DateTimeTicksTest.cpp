/*
 * Checks how DateTimeTicks turns moments into counts of 100 ns ticks and into the text of a signed
 * 64-bit number, and back again. The top two bits of that number hold a kind, which decides
 * whether the ticks are read as UTC or as a local reading. The result can therefore depend on the
 * process's TZ variable, so tests that depend on it choose a zone first, and the fixture restores
 * the old one.
 */
#include "core/DateTimeTicks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Tavrel::Core {
namespace {

using namespace std::chrono;
using TimePoint = DateTimeTicks::TimePoint;

// POSIX zone rules spelled out, so the tests need no zone database.
constexpr const char* kUtc = "UTC0";
// POSIX offsets count westwards: EST5 is five hours behind UTC. Summer time runs from the second
// Sunday of March to the first Sunday of November.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
// The minus sign puts CET one hour ahead of UTC. Summer time runs from the last Sunday of March to
// the last Sunday of October, ending at 03:00 local time.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

TimePoint Utc(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

// Runs each test in a chosen local zone and puts the machine's zone back afterwards.
class DateTimeTicksTest : public ::testing::Test {
protected:
    // Empty when TZ was not set at all, which is not the same as TZ set to an empty text. It holds
    // a copy, since the pointer from getenv may not outlive a later setenv.
    std::optional<std::string> savedZone;

    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) savedZone = tz;
    }
    void TearDown() override {
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library may keep the old zone rules until tzset() reads TZ again.
        tzset();
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
};

TEST_F(DateTimeTicksTest, KnownMomentsHaveTheirTicksAndNegativeLocalText) {
    struct Case {
        TimePoint moment;
        std::int64_t utcTicks;
        const char* text;
    };
    // The text is negative because the local kind is the top bit, which is the sign bit. For 1970,
    // 621355968000000000 - 9223372036854775808 gives -8602016068854775808.
    const Case cases[] = {
        {Utc(1970, 1, 1), 621355968000000000, "-8602016068854775808"},
        {Utc(2000, 1, 1), 630822816000000000, "-8592549220854775808"},
        {Utc(2024, 7, 1, 10), 638554248000000000, "-8584817788854775808"},
        {Utc(2026, 12, 22, 19, 48, 51), 639335657310000000, "-8584036379544775808"},
    };
    for (const char* zone : {kUtc, kBerlin}) {
        Zone(zone);  // the local kind stores UTC ticks: the zone changes nothing here
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(DateTimeTicks::UtcTicks(c.moment), c.utcTicks);
            EXPECT_EQ(DateTimeTicks::ToBinary(c.moment),
                      static_cast<std::int64_t>(static_cast<std::uint64_t>(c.utcTicks) | DateTimeTicks::KindLocal));
            EXPECT_EQ(DateTimeTicks::ToText(c.moment), c.text);
            EXPECT_EQ(DateTimeTicks::Parse(c.text).time, c.moment);
        }
    }
}

TEST_F(DateTimeTicksTest, TicksKeepHundredsOfNanosecondsAndDropTheRest) {
    // 123,456,789 ns is 1,234,567 whole ticks and 89 ns over. Those 89 ns are lost on the way
    // through the text.
    const TimePoint moment = Utc(2000, 1, 1) + nanoseconds(123'456'789);
    EXPECT_EQ(DateTimeTicks::UtcTicks(moment), 630822816000000000 + 1'234'567);
    EXPECT_EQ(DateTimeTicks::Parse(DateTimeTicks::ToText(moment)).time, moment - nanoseconds(89));
}

TEST_F(DateTimeTicksTest, LocalTimeReadsBackAsTheSameLocalTimeInEachZone) {
    // Wall-clock readings (as ticks) and the UTC moment each is in its zone, winter and summer.
    struct Case {
        const char* zone;
        TimePoint wall;  // the local reading, spelled as if it were UTC
        TimePoint utc;
    };
    const Case cases[] = {
        {kUtc, Utc(2024, 7, 1, 12), Utc(2024, 7, 1, 12)},
        {kBerlin, Utc(2024, 1, 15, 18, 30), Utc(2024, 1, 15, 17, 30)},
        {kBerlin, Utc(2024, 7, 1, 12), Utc(2024, 7, 1, 10)},
        {kNewYork, Utc(2024, 1, 15, 12, 30), Utc(2024, 1, 15, 17, 30)},
        {kNewYork, Utc(2024, 7, 1, 6), Utc(2024, 7, 1, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Zone(c.zone);
        // UtcTicks serves here only to turn the wall-clock reading into a number. The loop then
        // goes from local ticks to moment to text and back to the same local ticks. For Berlin in
        // summer, 12:00 becomes 10:00 UTC and comes back as 12:00.
        const std::int64_t wallTicks = DateTimeTicks::UtcTicks(c.wall);
        const auto moment = DateTimeTicks::FromLocalTicks(wallTicks);
        ASSERT_TRUE(moment);
        EXPECT_EQ(*moment, c.utc);
        const std::string text = DateTimeTicks::ToText(*moment);
        EXPECT_EQ(text, std::to_string(DateTimeTicks::ToBinary(c.utc)));
        const auto back = DateTimeTicks::Parse(text);
        ASSERT_TRUE(back) << back.error;
        EXPECT_EQ(DateTimeTicks::LocalTicks(*back.time), wallTicks);
    }
}

TEST_F(DateTimeTicksTest, TheKindBitsSayHowTheTicksAreRead) {
    const std::int64_t ticks = DateTimeTicks::UtcTicks(Utc(2000, 1, 1));
    // Puts the kind into the bits above the ticks, which stay the same for each case, so only the
    // kind and the zone can change the answer.
    auto withKind = [ticks](std::uint64_t kind) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kind);
    };
    struct Case {
        const char* zone;
        std::uint64_t kind;
        TimePoint expected;
    };
    // With kind 0, midnight is a local reading: 05:00 UTC in New York, and 23:00 UTC of the day
    // before in Berlin. With any kind bit set, the zone no longer matters.
    const Case cases[] = {
        {kUtc, 0, Utc(2000, 1, 1)},  // unspecified: a local wall-clock reading
        {kNewYork, 0, Utc(2000, 1, 1, 5)},
        {kBerlin, 0, Utc(1999, 12, 31, 23)},
        {kNewYork, DateTimeTicks::KindUtc, Utc(2000, 1, 1)},
        {kNewYork, DateTimeTicks::KindLocal, Utc(2000, 1, 1)},
        {kBerlin, DateTimeTicks::KindMask, Utc(2000, 1, 1)},  // local, in a repeated hour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " kind " + std::to_string(c.kind >> 62));
        Zone(c.zone);
        EXPECT_EQ(DateTimeTicks::FromBinary(withKind(c.kind)), c.expected);
    }
}

TEST_F(DateTimeTicksTest, TextThatIsNoMomentFailsWithAReason) {
    Zone(kUtc);
    // The number fits in 64 bits, but its date does not fit the clock: a 64-bit count of
    // nanoseconds from 1970 ends in the year 2262.
    const std::string year9999Utc = std::to_string(
        static_cast<std::int64_t>(static_cast<std::uint64_t>(DateTimeTicks::MaxTicks) | DateTimeTicks::KindUtc));
    for (const std::string& text :
         {std::string(), std::string("   "), std::string("abc"), std::string("12x"), std::string("1.5"),
          std::string("+-5"), std::string("- 5"), std::string("99999999999999999999"),
          std::string("-99999999999999999999"), year9999Utc, std::string(200, '7')}) {
        SCOPED_TRACE(text);
        // Declared outside the macro so that the checks after it can look at the result.
        DateTimeTicks::ParseResult result;
        EXPECT_NO_THROW(result = DateTimeTicks::Parse(text));
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
        EXPECT_LE(result.error.size(), 120u);  // long junk is cut short in the message
    }
    // Blanks around the number and a plus sign are fine.
    EXPECT_EQ(DateTimeTicks::Parse(" -8592549220854775808\n").time, Utc(2000, 1, 1));
    // These ticks have no kind bits, so they are a local reading. They match the UTC moment only
    // because the zone was set to UTC above.
    EXPECT_EQ(DateTimeTicks::Parse("+630822816000000000").time, Utc(2000, 1, 1));
}

} // namespace
} // namespace Tavrel::Core
