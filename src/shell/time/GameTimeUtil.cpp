#include "shell/time/GameTimeUtil.h"

#include <cmath>

#include "engine/scene/World.h"

namespace Tandu::Game {

void GameTimeUtil::Init() {}

std::int64_t GameTimeUtil::GetServerTimeMS() {
    // Halves go to the even neighbour, as the default rounding mode does.
    return ServerTimeStamp + static_cast<std::int64_t>(std::nearbyint(static_cast<double>(timer)));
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
