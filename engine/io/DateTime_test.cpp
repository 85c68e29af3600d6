/*
 * Checks DateTime against fixed tick counts and sends values through toBinary and fromBinary,
 * directly and through BinaryWriter and BinaryReader. Tests that need local time run in a fixture
 * that sets the process-wide TZ to a fixed rule and restores it afterwards, so the expected
 * offsets do not depend on the machine.
 */
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using engine::DateTime;
using engine::DateTimeKind;

namespace {

constexpr std::int64_t TICKS_PER_HOUR = 3600 * DateTime::TICKS_PER_SECOND;
// Unsigned, because these masks reach bit 63, the sign bit of the stored form; a stored Local
// value is therefore a negative int64.
constexpr std::uint64_t KIND_BITS = std::uint64_t{3} << 62;
constexpr std::uint64_t LOCAL_KIND = std::uint64_t{2} << 62;
constexpr std::uint64_t UTC_KIND = std::uint64_t{1} << 62;

// A fixed zone with daylight saving (UTC+2, +3 from the last Sunday of March to the last of October),
// given as a rule so the test needs no zone database.
class DateTimeInZone : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ"))
            previous = tz;
        ::setenv("TZ", "EET-2EEST,M3.5.0/3,M10.5.0/4", 1);
        ::tzset();
    }
    // Runs after failed assertions too, so later tests in the process see the zone they started
    // with. tzset makes the C library reread TZ after each change.
    void TearDown() override
    {
        if (previous)
            ::setenv("TZ", previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which TearDown must restore by unsetting it: a TZ set to
    // empty text is a different setting.
    std::optional<std::string> previous;
};

std::uint64_t kindBits(std::int64_t binary)
{
    return static_cast<std::uint64_t>(binary) & KIND_BITS;
}
std::int64_t tickBits(std::int64_t binary)
{
    return binary & ((std::int64_t{1} << 62) - 1);
}

} // namespace

TEST(DateTime, CalendarMatchesKnownTickCounts)
{
    // 2000-01-01 is 730,119 days after 0001-01-01, and 730,119 * 864,000,000,000 gives this count.
    EXPECT_EQ(DateTime::fromCalendar(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc).ticks(), 630822816000000000);
    EXPECT_EQ(DateTime::fromCalendar(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).ticks(), DateTime::UNIX_EPOCH_TICKS);
    // Calendar fields stop at whole seconds, so the last one lies 9,999,999 ticks below MAX_TICKS.
    EXPECT_EQ(DateTime::fromCalendar(9999, 12, 31, 23, 59, 59, DateTimeKind::Utc).ticks(),
              DateTime::MAX_TICKS - (DateTime::TICKS_PER_SECOND - 1));

    // February 30 is clamped to the 29th because 2024 is a leap year.
    const DateTime leap = DateTime::fromCalendar(2024, 2, 30, 13, 5, 9, DateTimeKind::Local);
    EXPECT_EQ(leap.day(), 29);
    EXPECT_EQ(leap.toDisplayString(), "2024-02-29 13:05");
    EXPECT_EQ(leap.toString(), "2024-02-29 13:05:09");
    EXPECT_EQ(DateTime::zero().toString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::zero().ticks(), 0);
}

TEST_F(DateTimeInZone, LocalTimeRoundTripsThroughBinaryToTheTick)
{
    struct Case {
        const char* what;
        DateTime local;
        std::optional<std::int64_t> utcOffsetHours; // none where the C library's history decides
    };
    // 0.1234567 s: a conversion that kept only whole seconds would lose it and fail the exact
    // comparison.
    const std::int64_t subSecond = 1'234'567;
    const Case cases[] = {
        {"summer",
         DateTime(DateTime::fromCalendar(2024, 7, 1, 12, 0, 0, DateTimeKind::Local).ticks() + subSecond,
                  DateTimeKind::Local),
         3},
        {"winter", DateTime::fromCalendar(2024, 1, 15, 23, 30, 0, DateTimeKind::Local), 2},
        {"before 1970", DateTime::fromCalendar(1950, 6, 15, 8, 0, 0, DateTimeKind::Local), std::nullopt},
        {"far future", DateTime::fromCalendar(9999, 12, 31, 23, 59, 59, DateTimeKind::Local), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t binary = c.local.toBinary();
        EXPECT_EQ(kindBits(binary), LOCAL_KIND);
        if (c.utcOffsetHours) {
            // The summer case stores 09:00 for 12:00 local, the winter one 21:30 for 23:30.
            EXPECT_EQ(tickBits(binary), c.local.ticks() - *c.utcOffsetHours * TICKS_PER_HOUR);
        }
        EXPECT_EQ(DateTime::fromBinary(binary), c.local);
    }
}

TEST_F(DateTimeInZone, FirstHoursOfYearOneWrapInUtcAndComeBack)
{
    // At two hours east of UTC, 00:30 becomes -1.5 hours, or -54,000,000,000 ticks, which is
    // stored modulo 2^62 and must be read back as negative.
    const DateTime earliest = DateTime::fromCalendar(1, 1, 1, 0, 30, 0, DateTimeKind::Local);
    const std::int64_t binary = earliest.toBinary();
    EXPECT_EQ(kindBits(binary), LOCAL_KIND);
    EXPECT_EQ(DateTime::fromBinary(binary), earliest);
}

TEST_F(DateTimeInZone, WriterAndReaderCarryTheBinaryForm)
{
    const DateTime saved = DateTime::now();
    EXPECT_EQ(saved.kind(), DateTimeKind::Local);
    engine::BinaryWriter w;
    w.writeDateTime(saved);
    ASSERT_EQ(w.size(), 8u);
    // Byte 7 of the little-endian form holds bits 56-63, so 0xC0 selects the kind and 0x80 is
    // Local.
    EXPECT_EQ(w.data()[7] & 0xC0, 0x80); // the kind bits sit in the last byte
    engine::BinaryReader r(w.take());
    EXPECT_EQ(r.readDateTime(), saved);
    EXPECT_FALSE(r.failed());
}

TEST_F(DateTimeInZone, OtherKindsAndGarbageDecodeWithoutFailing)
{
    const DateTime utc = DateTime::fromCalendar(2024, 7, 1, 9, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(kindBits(utc.toBinary()), UTC_KIND);
    EXPECT_EQ(DateTime::fromBinary(utc.toBinary()), utc);
    EXPECT_EQ(utc.toLocalTime().hour(), 12);
    EXPECT_EQ(utc.toLocalTime().toUniversalTime(), utc);

    const DateTime plain(12345, DateTimeKind::Unspecified);
    // Unspecified has kind bits 00, so its stored form equals its ticks.
    EXPECT_EQ(plain.toBinary(), 12345);
    EXPECT_EQ(DateTime::fromBinary(12345), plain);

    // -1 sets both kind bits, a pattern no kind uses; the minimum is Local with zero ticks; the
    // maximum is Utc with 2^62 - 1 ticks, above MAX_TICKS.
    for (std::int64_t garbage :
         {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        const DateTime t = DateTime::fromBinary(garbage);
        EXPECT_GE(t.ticks(), 0);
        EXPECT_LE(t.ticks(), DateTime::MAX_TICKS);
    }
}
