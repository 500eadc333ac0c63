#pragma once

#include <cstdint>

#include "framework/base/StageSingleton.h"
#include "framework/util/DateTime.h"

namespace Tandu::Game {

/// A clock that counts real milliseconds from a stamp, with a recheck countdown; the advert countdowns read it.
class GameTimeUtil : public Qv::RDCenter::StageSingleton<GameTimeUtil> {
public:
    static constexpr float SERVER_CHECK_TIMER = 60.0f;
    static constexpr float SERVER_RE_CHECK_TIMER = 2.0f;
    static constexpr int kMaxQuickRechecks = 10;
    static constexpr float kSlowRecheckSeconds = 20.0f;

    static inline std::int64_t ServerTimeStamp = 0;
    static inline float timer = 0;
    static inline int recheckTimes = 0;
    float checkTimer = 0;

    /// Stamps the clock with the local time; nothing in the game calls it.
    void Init() override;
    static std::int64_t GetServerTimeMS();
    static std::int64_t GetUnixTime() { return GetServerTimeMS() / 1000; }
    /// The local date-time of a moment given in unix seconds.
    static Qv::RDCenter::DateTime UnixTimeToDate(std::int64_t unixSeconds);
    /// The local date-time the clock reads now, to the whole millisecond.
    static Qv::RDCenter::DateTime GetCurrentDateTime();
    /// 23:59:59 of the clock's current local day. Nothing in the game calls it yet.
    static Qv::RDCenter::DateTime GetTodayFinishDateTime();
    static void SetServerTime(std::int64_t milliseconds);
    void RequestServerTime() { checkTimer = SERVER_CHECK_TIMER; }
    void OnGetServerTimeFailed();
    void AddGMTime(std::int64_t /*seconds*/) {}

    void OnUpdate() override;
};

}  // namespace Tandu::Game
