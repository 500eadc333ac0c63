#pragma once

#include <cstdint>
#include <string>

namespace Qv::RDCenter {

/// A time zone: the device's own, or a fixed offset from UTC such as the build settings name for the server.
class TimeZone {
public:
    /// The device's zone, with its daylight-saving rules.
    static TimeZone Local();
    static TimeZone FixedOffset(int minutesEastOfUtc, std::string name);

    const std::string& Name() const { return name_; }
    bool IsLocal() const { return local_; }
    /// The zone's offset in seconds at a UTC moment given as seconds since 1970.
    std::int64_t OffsetAtUtc(std::int64_t unixSeconds) const;
    /// The offset in seconds of a wall-clock time of this zone, given as seconds since 1970 as if it were UTC.
    std::int64_t OffsetOfWallClock(std::int64_t wallSeconds) const;

private:
    TimeZone(std::string name, bool local, std::int64_t offsetSeconds)
        : name_(std::move(name)), local_(local), offsetSeconds_(offsetSeconds) {}

    std::string name_;
    bool local_ = false;
    std::int64_t offsetSeconds_ = 0;
};

}  // namespace Qv::RDCenter
