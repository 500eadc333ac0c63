#pragma once

#include <chrono>
#include <cstdint>

namespace Qv::RDCenter {

/// Whether a date and time is in UTC, in the device's local time, or not said.
enum class DateTimeKind { Unspecified, Utc, Local };

/// A date and time as the framework's time functions take them: 100-nanosecond ticks from 0001-01-01 00:00, with a
/// kind. Local always means the device's time zone.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    /// Seconds from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t kUnixEpochSeconds = 62'135'596'800;

    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    /// Midnight plus the time of day, for a calendar date.
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);
    /// The world's wall clock when there is a world, else the system's.
    static DateTime UtcNow();
    static DateTime FromSystemTime(std::chrono::system_clock::time_point moment);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    /// The same ticks with another kind.
    constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddTicks(std::int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }

    /// A local or unspecified value is taken as device-local time.
    DateTime ToUniversalTime() const;
    /// A UTC or unspecified value is taken as UTC.
    DateTime ToLocalTime() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    /// Equal ticks are equal, whatever the kind.
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Qv::RDCenter
