// A calendar date and time of day: 100-ns ticks since 0001-01-01 00:00:00 plus what the ticks mean.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

/// A value type; ticks are always in [0, MAX_TICKS] (constructors clamp). Local<->UTC conversion uses
/// the C library's time zone (TZ), looked up per instant, so daylight saving follows the date.
class DateTime {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    /// 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MAX_TICKS = 3'652'059 * TICKS_PER_DAY - 1;
    /// Ticks of 1970-01-01 00:00:00, the C library's epoch.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 719'162 * TICKS_PER_DAY;

    /// The zero date-time, 0001-01-01 00:00:00, Unspecified.
    DateTime() = default;
    /// [Limit: ticks clamped to 0..MAX_TICKS]
    DateTime(std::int64_t ticks, DateTimeKind kind);

    /// From calendar fields; out-of-range fields are clamped into range (day to the month's length).
    static DateTime fromCalendar(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);
    static DateTime zero() { return {}; }
    /// The current wall-clock time, Local.
    static DateTime now();
    static DateTime utcNow();

    /// Local and Unspecified are taken as local time; Utc comes back unchanged.
    DateTime toUniversalTime() const;
    /// Utc and Unspecified are taken as UTC; Local comes back unchanged.
    DateTime toLocalTime() const;

    /// The 64-bit stored form: bits 0-61 ticks, bits 62-63 the kind (01 Utc, 10 Local).
    /// A Local value stores its ticks converted to UTC, wrapped modulo 2^62 when that is before year 1.
    std::int64_t toBinary() const;
    /// Inverse of toBinary: a Local value is converted back to local time with today's zone rules.
    /// Ticks out of range are clamped; this never fails.
    static DateTime fromBinary(std::int64_t data);

    std::int64_t ticks() const { return tickCount; }
    DateTimeKind kind() const { return dateKind; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    /// "yyyy-MM-dd HH:mm", as shown in lists of saved games.
    std::string toDisplayString() const;
    /// "yyyy-MM-dd HH:mm:ss", for logs.
    std::string toString() const;

    /// Exact: same ticks and same kind.
    bool operator==(const DateTime& other) const = default;

private:
    std::int64_t tickCount = 0;
    DateTimeKind dateKind = DateTimeKind::Unspecified;
};

} // namespace engine
