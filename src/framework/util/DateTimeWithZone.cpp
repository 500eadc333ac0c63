#include "framework/util/DateTimeWithZone.h"

namespace Qv::RDCenter {

namespace {
/// Whole seconds since 1970 of the ticks, read as if they were UTC; the zones' offsets are whole seconds.
std::int64_t WholeUnixSeconds(const DateTime& dateTime) {
    return dateTime.Ticks() / DateTime::kTicksPerSecond - DateTime::kUnixEpochSeconds;
}
}  // namespace

DateTimeWithZone::DateTimeWithZone(DateTime dateTime, Qv::RDCenter::TimeZone timeZone)
    : utcDateTime(dateTime.WithKind(DateTimeKind::Unspecified)), timeZone(std::move(timeZone)) {
    const std::int64_t offset = this->timeZone.OffsetOfWallClock(WholeUnixSeconds(utcDateTime));
    utcDateTime = DateTime(utcDateTime.Ticks() - offset * DateTime::kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTimeWithZone::LocalTime() const {
    const std::int64_t offset = timeZone.OffsetAtUtc(WholeUnixSeconds(utcDateTime));
    const DateTimeKind kind = timeZone.IsLocal() ? DateTimeKind::Local : DateTimeKind::Unspecified;
    return DateTime(utcDateTime.Ticks() + offset * DateTime::kTicksPerSecond, kind);
}

}  // namespace Qv::RDCenter
