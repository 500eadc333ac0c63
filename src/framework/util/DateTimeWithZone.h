#pragma once

#include "framework/util/DateTime.h"
#include "framework/util/TimeZone.h"

namespace Qv::RDCenter {

/// A moment kept in UTC together with the zone it was given in, so that it can be shown in that zone again.
class DateTimeWithZone {
public:
    /// Reads `dateTime` as a wall-clock time in `timeZone`, whatever its kind.
    DateTimeWithZone(DateTime dateTime, Qv::RDCenter::TimeZone timeZone);

    DateTime UniversalTime() const { return utcDateTime; }
    const Qv::RDCenter::TimeZone& TimeZone() const { return timeZone; }
    /// The moment as a wall-clock time of the zone.
    DateTime LocalTime() const;

private:
    DateTime utcDateTime;
    Qv::RDCenter::TimeZone timeZone;
};

}  // namespace Qv::RDCenter
