/*
 * Keeps a game clock that is set from the server and then advanced by a repeating timer, and
 * formats remaining times for display. Each sync shifts the server's times by one common offset to
 * the device clock, then replaces both the second timer and the midnight timer. The midnight event
 * can come from that timer or from a later sync, and the two share the last announced day so that
 * one day is not announced twice.
 */
#include "shell/modules/TimeModule.h"

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "framework/events/MessageName.h"
#include "framework/timer/TimerMgr.h"

namespace Tandu::Game {

namespace {
constexpr const char* kSecondTimer = "SecondTIMEAdd";
constexpr const char* kMidnightTimer = "timeZeroPoint";
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kMillisecondsPerMinute = 60000;
constexpr std::int64_t kMillisecondsPerSecond = 1000;

// Two digits at least, the sign counted among them as the platform's "d2" does: -5 shows as "-05".
std::string Two(std::int64_t value) {
    if (value < 0) return fmt::format("-{:02}", -value);
    return fmt::format("{:02}", value);
}
}  // namespace

// 93784 seconds give "26:03:04": 26 full hours, then 184 seconds left as 3 minutes and 4 seconds.
std::string TimeModule::FormatRemainingTime(std::int64_t s) {
    return Two(s / kSecondsPerHour) + ":" + Two(s % kSecondsPerHour / kSecondsPerMinute) + ":" +
           Two(s % kSecondsPerMinute);
}

std::string TimeModule::FormatRemainingTime(std::int64_t curTimestamp, std::int64_t endTimestamp) {
    return FormatRemainingTime(endTimestamp - curTimestamp);
}

// 3725 seconds give "62:05", as the hours stay within the minutes.
std::string TimeModule::FormatRemainingTime2(std::int64_t s) {
    return Two(s / kSecondsPerMinute) + ":" + Two(s % kSecondsPerMinute);
}

// Unlike the overload with one argument, this drops full hours: a difference of 3725 seconds gives
// "02:05".
std::string TimeModule::FormatRemainingTime2(std::int64_t curTimestamp, std::int64_t endTimestamp) {
    const std::int64_t s = endTimestamp - curTimestamp;
    return Two(s % kSecondsPerHour / kSecondsPerMinute) + ":" + Two(s % kSecondsPerMinute);
}

std::string TimeModule::FormatRemainingTime3(std::int64_t ms) {
    std::string thousandths = std::to_string(ms % kMillisecondsPerSecond);
    // The padding keeps the place value: 61045 ms leave 45, padded to "045" and cut to "04", so
    // the result is "01:01:04". The last digit is cut off, not rounded.
    if (thousandths.size() < 3) thousandths.insert(0, 3 - thousandths.size(), '0');
    return Two(ms / kMillisecondsPerMinute) + ":" + Two(ms % kMillisecondsPerMinute / kMillisecondsPerSecond) + ":" +
           thousandths.substr(0, 2);
}

void TimeModule::serverTimeRefresh(std::int64_t utc, std::int64_t present, std::int64_t todayZero,
                                   std::int64_t tomorrowZero, std::int64_t weekZero) {
    const std::int64_t local = engine::World::Current().GetClock().WallClockSeconds();
    // With the device at 1000 and the server at 990 the skew is 10, and a server time of 5000 is
    // kept as 5010. The same shift applies to each time, so the distances between them stay as the
    // server sent them.
    const std::int64_t skew = local - utc;
    PresentUTCTime = local;
    PresentTime = skew + present;
    PresentMillTime = (skew + present) * kMillisecondsPerSecond;
    TodayZeroTime = skew + todayZero;
    TomorrowZeroTime = skew + tomorrowZero;
    WeekZeroTime = skew + weekZero;

    using Qv::RDCenter::ETimerUnitType;
    using Qv::RDCenter::TimerTask;
    auto& timers = Qv::RDCenter::TimerMgr::Instance();
    // The old timer must go before a new one starts, or a second sync would leave two of them
    // advancing the clock.
    timers.Dispose(kSecondTimer);
    timers.Register(
        1, ETimerUnitType::Second, TimerTask::kEndless, false, {},
        [this] {
            // Both times advance before the broadcast, so listeners read the new second.
            ++PresentUTCTime;
            ++PresentTime;
            engine::Broadcast::Send(MessageName::MN_SecondTIME_REFRESH);
        },
        {}, kSecondTimer);
    timers.Dispose(kMidnightTimer);
    timers.Register(
        static_cast<float>(TomorrowZeroTime - PresentTime + 1), ETimerUnitType::Second, 1, false, {},
        [this, day = TomorrowZeroTime] {
            // The day was captured when the timer was set. Noting it here keeps the next sync from
            // announcing the same midnight again.
            announcedDayZero_ = day;
            engine::Broadcast::Send(MessageName::ZeroPointTimeRefresh);
        },
        {}, kMidnightTimer);

    // The skew may move a second between syncs; a new day is more than half a day on.
    const bool firstSync = announcedDayZero_ == 0;
    // With 100000 announced, a sync that gives 100002 is the same day, since it does not pass
    // 143200; the next midnight, 186400, does.
    const bool laterDay = TodayZeroTime > announcedDayZero_ + kSecondsPerDay / 2;
    if (firstSync || laterDay) announcedDayZero_ = TodayZeroTime;
    // The first sync just records its day, as there is no earlier day to have moved on from.
    if (!firstSync && laterDay) engine::Broadcast::Send(MessageName::ZeroPointTimeRefresh);
}

void TimeModule::Inited() {
    GameModuleBase::Inited();
    // The five values are passed on in the order they arrive, which must match the parameters of
    // serverTimeRefresh; they share one type, so a swap would still compile.
    subscriptions_.Listen<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
        MessageName::ServerTimeRefresh, [this](std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d,
                                               std::int64_t e) { serverTimeRefresh(a, b, c, d, e); });
}

}  // namespace Tandu::Game
