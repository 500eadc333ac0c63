/*
 * Converts between calendar parts, clock readings and ticks counted from year 1, using seconds
 * since 1970 as the middle step. The calendar getters derive their answer from the ticks on each
 * call and ignore the kind, so a caller converts to the wanted zone first and then reads the
 * parts. Only the two zone conversions consult the device's time zone.
 */
#include "framework/util/DateTime.h"

#include <cmath>

#include "engine/scene/World.h"
#include "framework/util/TimeZone.h"

namespace Qv::RDCenter {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kSecondsPerHour = 3'600;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kMillisecondsPerSecond = 1'000;

// Rounds down where plain division rounds towards zero. Moments before 1970 have negative seconds
// and need this: -1 / 86400 is 0, but the second belongs to day -1.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

/// Whole seconds since 1970 of the ticks, read as if they were UTC.
std::int64_t UnixSecondsOf(std::int64_t ticks) {
    return FloorDiv(ticks, DateTime::kTicksPerSecond) - DateTime::kUnixEpochSeconds;
}

std::chrono::year_month_day CivilDate(std::int64_t ticks) {
    const std::int64_t days = FloorDiv(UnixSecondsOf(ticks), kSecondsPerDay);
    return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(days)));
}

// The result stays within 0 to 86399 for dates before 1970 too: second -1 is on day -1, so -1 +
// 86400 gives 86399, which is 23:59:59.
std::int64_t SecondOfDay(std::int64_t ticks) {
    const std::int64_t seconds = UnixSecondsOf(ticks);
    return seconds - FloorDiv(seconds, kSecondsPerDay) * kSecondsPerDay;
}

std::int64_t RoundedTicks(double ticks) {
    return static_cast<std::int64_t>(std::nearbyint(ticks));
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                        std::chrono::day(static_cast<unsigned>(day))};
    // The day count is widened first because from day 24856 on the product exceeds 32 bits. The
    // time parts are simply added, so hour 24 gives midnight of the next day.
    const std::int64_t seconds = std::int64_t{date.time_since_epoch().count()} * kSecondsPerDay +
                                 hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
    return DateTime((seconds + kUnixEpochSeconds) * kTicksPerSecond, kind);
}

DateTime DateTime::UtcNow() {
    // The game's now is the world's wall clock, which is injected and can be moved; without a world, the system's.
    if (!engine::World::Exists()) return FromSystemTime(std::chrono::system_clock::now());
    const double unixSeconds = engine::World::Current().GetClock().WallClockPrecise();
    // Starts at 1970 and adds the clock's seconds as a double. Near 1.7 billion seconds a double
    // moves in steps of about 0.24 microseconds, so the last tick digit carries no meaning.
    return DateTime(kUnixEpochSeconds * kTicksPerSecond, DateTimeKind::Utc).AddSeconds(unixSeconds);
}

DateTime DateTime::FromSystemTime(std::chrono::system_clock::time_point moment) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    // The cast drops anything finer than 100 nanoseconds.
    const std::int64_t sinceEpoch = std::chrono::duration_cast<Ticks>(moment.time_since_epoch()).count();
    return DateTime(sinceEpoch + kUnixEpochSeconds * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(RoundedTicks(seconds * static_cast<double>(kTicksPerSecond)));
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(RoundedTicks(milliseconds * static_cast<double>(kTicksPerMillisecond)));
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The ticks are a wall-clock reading here, so the offset is looked up by wall clock, not by
    // UTC. At an offset of 7200 seconds, 12:00 becomes 10:00; the fraction of a second is kept
    // because only whole seconds are subtracted.
    const std::int64_t offset = TimeZone::Local().OffsetOfWallClock(UnixSecondsOf(ticks_));
    return DateTime(ticks_ - offset * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const std::int64_t offset = TimeZone::Local().OffsetAtUtc(UnixSecondsOf(ticks_));
    return DateTime(ticks_ + offset * kTicksPerSecond, DateTimeKind::Local);
}

int DateTime::Year() const {
    return static_cast<int>(CivilDate(ticks_).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day()));
}

int DateTime::Hour() const {
    return static_cast<int>(SecondOfDay(ticks_) / kSecondsPerHour);
}

int DateTime::Minute() const {
    return static_cast<int>(SecondOfDay(ticks_) % kSecondsPerHour / kSecondsPerMinute);
}

int DateTime::Second() const {
    return static_cast<int>(SecondOfDay(ticks_) % kSecondsPerMinute);
}

int DateTime::Millisecond() const {
    // Lies between 0 and 9,999,999 ticks, for negative ticks as well, because the division rounds
    // down.
    const std::int64_t withinSecond = ticks_ - FloorDiv(ticks_, kTicksPerSecond) * kTicksPerSecond;
    return static_cast<int>(withinSecond / kTicksPerMillisecond % kMillisecondsPerSecond);
}

}  // namespace Qv::RDCenter
