#include "shell/time/GameTimeUtil.h"

#include <cmath>

#include "engine/scene/World.h"
#include "framework/util/MathUtil.h"

namespace Tandu::Game {

using Qv::RDCenter::DateTime;
using Qv::RDCenter::DateTimeKind;

void GameTimeUtil::Init() {
    ServerTimeStamp = Qv::RDCenter::MathUtil::GetNowUnixTimeStamp() * 1000;
    timer = 0;
}

std::int64_t GameTimeUtil::GetServerTimeMS() {
    // Halves go to the even neighbour, as the default rounding mode does.
    return ServerTimeStamp + static_cast<std::int64_t>(std::nearbyint(static_cast<double>(timer)));
}

DateTime GameTimeUtil::UnixTimeToDate(std::int64_t unixSeconds) {
    return Qv::RDCenter::TimeHelper::GetDateTiemFromTimestamp(unixSeconds);
}

DateTime GameTimeUtil::GetCurrentDateTime() {
    const auto milliseconds = ServerTimeStamp + static_cast<std::int64_t>(timer);
    return Qv::RDCenter::MathUtil::GetLocalDateTimeInMilliSeconds(milliseconds);
}

DateTime GameTimeUtil::GetTodayFinishDateTime() {
    const DateTime now = GetCurrentDateTime();
    return DateTime::FromParts(now.Year(), now.Month(), now.Day(), 23, 59, 59, DateTimeKind::Local);
}

void GameTimeUtil::SetServerTime(std::int64_t milliseconds) {
    ServerTimeStamp = milliseconds;
    timer = 0;
    recheckTimes = 0;
}

void GameTimeUtil::OnGetServerTimeFailed() {
    ++recheckTimes;
    checkTimer = recheckTimes <= kMaxQuickRechecks ? SERVER_RE_CHECK_TIMER : kSlowRecheckSeconds;
}

void GameTimeUtil::OnUpdate() {
    const float delta = engine::World::Current().GetClock().RealDeltaTime();
    timer += delta * 1000.0f;
    checkTimer -= delta;
    if (checkTimer <= 0) checkTimer = SERVER_CHECK_TIMER;
}

}  // namespace Tandu::Game
