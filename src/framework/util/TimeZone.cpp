#include "framework/util/TimeZone.h"

#include <ctime>

namespace Qv::RDCenter {

namespace {
constexpr int kSecondsPerMinute = 60;
constexpr const char* kLocalName = "Local";
}  // namespace

TimeZone TimeZone::Local() {
    return TimeZone(kLocalName, true, 0);
}

TimeZone TimeZone::FixedOffset(int minutesEastOfUtc, std::string name) {
    return TimeZone(std::move(name), false, std::int64_t{minutesEastOfUtc} * kSecondsPerMinute);
}

std::int64_t TimeZone::OffsetAtUtc(std::int64_t unixSeconds) const {
    if (!local_) return offsetSeconds_;
    const auto moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&moment, &local);
    return local.tm_gmtoff;
}

std::int64_t TimeZone::OffsetOfWallClock(std::int64_t wallSeconds) const {
    if (!local_) return offsetSeconds_;
    // Two rounds settle on the offset in force at the wall-clock time, also next to a daylight-saving change.
    const std::int64_t first = OffsetAtUtc(wallSeconds);
    return OffsetAtUtc(wallSeconds - first);
}

}  // namespace Qv::RDCenter
