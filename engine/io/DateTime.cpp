/*
 * Stores a date as a count of 100 ns ticks since 0001-01-01 with a kind, and derives calendar
 * fields from that count on request. The constructor clamps the count, so conversions may hand it
 * a sum slightly out of range. Local and UTC values are converted with the offset the C library
 * reports for the instant in question. The binary form packs ticks and kind into 64 bits and
 * stores local times as UTC, so reading one back applies the zone of the reading machine.
 */
#include "engine/io/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace engine {

namespace {

// The low 62 bits hold ticks and the top two the kind: LOCAL_BIT for Local, UTC_BIT for Utc,
// neither for Unspecified. fromBinary tests LOCAL_BIT first, so data with both bits set reads as
// Local.
constexpr std::int64_t TICKS_MASK = (std::int64_t{1} << 62) - 1;
constexpr std::uint64_t LOCAL_BIT = std::uint64_t{1} << 63;
constexpr std::uint64_t UTC_BIT = std::uint64_t{1} << 62;
// Local ticks that lie before year 1 in UTC wrap modulo 2^62; values this close to the top came from there.
constexpr std::int64_t TICKS_CEILING = std::int64_t{1} << 62;
// Zone offsets are at most ±14 h; anything larger means the C library gave nonsense.
constexpr std::int64_t MAX_ZONE_OFFSET_SECONDS = 18 * 3600;

struct Civil {
    int year;
    int month;
    int day;
};

// Days since 0001-01-01 for a proleptic Gregorian date (H. Hinnant's days_from_civil, shifted).
std::int64_t daysFromCivil(int y, int m, int d)
{
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969
    // with doy 306, and the sum comes to 719162 days.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Gives the days before each month, with March as month 0: 2 / 5 = 0 for March, 155 / 5 = 31
    // for April, 308 / 5 = 61 for May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 719162;
}

Civil civilFromDays(std::int64_t daysSinceYearOne)
{
    const std::int64_t z = daysSinceYearOne - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: for doe 146096 it makes 145999 / 365 = 399, where 146000 would give year 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

int daysInMonth(int year, int month)
{
    static constexpr int LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must already be 1 to 12, since it indexes the table. 1900 gives 28 days for
    // February, 2000 gives 29.
    return month == 2 && leap ? 29 : LENGTHS[month - 1];
}

std::int64_t clampTicks(std::int64_t ticks)
{
    return std::clamp<std::int64_t>(ticks, 0, DateTime::MAX_TICKS);
}

// Seconds east of UTC at a UTC instant given in ticks since year 1.
std::int64_t zoneOffsetSecondsAt(std::int64_t utcTicks)
{
    const std::int64_t seconds =
        utcTicks / DateTime::TICKS_PER_SECOND - DateTime::UNIX_EPOCH_TICKS / DateTime::TICKS_PER_SECOND;
    const auto instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    // On failure the offset is 0, so local time then equals UTC.
    if (localtime_r(&instant, &local) == nullptr)
        return 0;
    // Includes daylight saving time when it applies at that instant. tm_gmtoff is an extension to
    // ISO C found on Linux and macOS.
    const std::int64_t offset = local.tm_gmtoff;
    return std::abs(offset) <= MAX_ZONE_OFFSET_SECONDS ? offset : 0;
}

std::int64_t utcToLocalTicks(std::int64_t utcTicks)
{
    return utcTicks + zoneOffsetSecondsAt(utcTicks) * DateTime::TICKS_PER_SECOND;
}

// Unclamped: a local time just after year 1 may lie before it in UTC, which toBinary wraps.
std::int64_t localToUtcTicks(std::int64_t localTicks)
{
    // The offset depends on the UTC instant we are looking for; two rounds settle daylight saving edges.
    std::int64_t utc = localTicks - zoneOffsetSecondsAt(clampTicks(localTicks)) * DateTime::TICKS_PER_SECOND;
    // Say the zone goes from +1 to +2 h at 01:00 UTC. For 01:30 local that day, the first round
    // reads 01:30 as UTC, takes +2 and lands on 23:30 the day before; this round finds +1 there
    // and gives 00:30.
    utc = localTicks - zoneOffsetSecondsAt(clampTicks(utc)) * DateTime::TICKS_PER_SECOND;
    return utc;
}

std::string formatTicks(std::int64_t ticks, bool withSeconds)
{
    // Unspecified serves only to reach the field accessors, which ignore the kind, so the ticks
    // print without a zone shift.
    const DateTime t(ticks, DateTimeKind::Unspecified);
    char text[32];
    if (withSeconds)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year(), t.month(), t.day(), t.hour(),
                      t.minute(), t.second());
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year(), t.month(), t.day(), t.hour(),
                      t.minute());
    return text;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : tickCount(clampTicks(ticks)), dateKind(kind) {}

DateTime DateTime::fromCalendar(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
{
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Needs the year and month already clamped. 31 February 2023 becomes 28 February instead of
    // running into March.
    day = std::clamp(day, 1, daysInMonth(year, month));
    const std::int64_t secondsOfDay =
        std::int64_t{std::clamp(hour, 0, 23)} * 3600 + std::clamp(minute, 0, 59) * 60 + std::clamp(second, 0, 59);
    return {daysFromCivil(year, month, day) * TICKS_PER_DAY + secondsOfDay * TICKS_PER_SECOND, kind};
}

DateTime DateTime::utcNow()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return {UNIX_EPOCH_TICKS + sinceEpoch / 100, DateTimeKind::Utc};
}

DateTime DateTime::now()
{
    return utcNow().toLocalTime();
}

DateTime DateTime::toUniversalTime() const
{
    // Only Utc returns early, so an Unspecified time is taken as local here, whereas toLocalTime
    // takes it as UTC.
    if (dateKind == DateTimeKind::Utc)
        return *this;
    return {localToUtcTicks(tickCount), DateTimeKind::Utc};
}

DateTime DateTime::toLocalTime() const
{
    if (dateKind == DateTimeKind::Local)
        return *this;
    return {utcToLocalTicks(tickCount), DateTimeKind::Local};
}

std::int64_t DateTime::toBinary() const
{
    if (dateKind == DateTimeKind::Utc)
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(tickCount) | UTC_BIT);
    if (dateKind == DateTimeKind::Unspecified)
        return tickCount;
    std::int64_t utc = localToUtcTicks(tickCount);
    // Midnight on 0001-01-01 at +1 h is one hour before tick 0 in UTC. Adding 2^62 stores it just
    // below the top of the tick range, with the kind bits still free.
    if (utc < 0)
        utc += TICKS_CEILING;
    utc = std::min(utc, TICKS_MASK);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | LOCAL_BIT);
}

DateTime DateTime::fromBinary(std::int64_t data)
{
    const auto bits = static_cast<std::uint64_t>(data);
    std::int64_t ticks = data & TICKS_MASK;
    if ((bits & LOCAL_BIT) != 0) {
        // Undoes the wrap from toBinary. One day is wide enough, as accepted offsets reach 18
        // hours at most.
        if (ticks > TICKS_CEILING - TICKS_PER_DAY)
            ticks -= TICKS_CEILING;
        // The offset lookup needs an in-range instant; the sum is clamped by the constructor.
        const std::int64_t offset = zoneOffsetSecondsAt(clampTicks(ticks));
        return {ticks + offset * TICKS_PER_SECOND, DateTimeKind::Local};
    }
    if ((bits & UTC_BIT) != 0)
        return {ticks, DateTimeKind::Utc};
    return {ticks, DateTimeKind::Unspecified};
}

int DateTime::year() const
{
    return civilFromDays(tickCount / TICKS_PER_DAY).year;
}
int DateTime::month() const
{
    return civilFromDays(tickCount / TICKS_PER_DAY).month;
}
int DateTime::day() const
{
    return civilFromDays(tickCount / TICKS_PER_DAY).day;
}
int DateTime::hour() const
{
    return static_cast<int>(tickCount % TICKS_PER_DAY / (3600 * TICKS_PER_SECOND));
}
int DateTime::minute() const
{
    // The remainder within the hour is divided by a minute's ticks: at 13:45:30 that is 2730 s,
    // giving 45.
    return static_cast<int>(tickCount % (3600 * TICKS_PER_SECOND) / (60 * TICKS_PER_SECOND));
}
int DateTime::second() const
{
    return static_cast<int>(tickCount % (60 * TICKS_PER_SECOND) / TICKS_PER_SECOND);
}

std::string DateTime::toDisplayString() const
{
    return formatTicks(tickCount, false);
}
std::string DateTime::toString() const
{
    return formatTicks(tickCount, true);
}

} // namespace engine
