#pragma once

#include <cstdint>
#include <string>

#include "shell/GameModuleBase.h"
#include "shell/modules/Subscriptions.h"

namespace Tandu::Game {

/// The game clock: the server's times moved by the device clock's difference, advanced once a second, with a
/// per-second tick and a midnight event for the timed features.
class TimeModule : public GameModuleBase {
public:
    std::int64_t PresentUTCTime = 0;
    std::int64_t PresentTime = 0;
    std::int64_t PresentMillTime = 0;
    std::int64_t TodayZeroTime = 0;
    std::int64_t TomorrowZeroTime = 0;
    std::int64_t WeekZeroTime = 0;

    std::int64_t GetGameTime() const { return PresentTime; }
    std::int64_t GetGameTimeMillisecond() const { return PresentMillTime; }
    std::int64_t GetGameTodayZeroTime() const { return TodayZeroTime; }
    std::int64_t GetGameTomorrowZeroTime() const { return TomorrowZeroTime; }
    std::int64_t GetGameWeekZeroTime() const { return WeekZeroTime; }

    /// hh:mm:ss; hours may pass 23 and take more digits.
    static std::string FormatRemainingTime(std::int64_t seconds);
    static std::string FormatRemainingTime(std::int64_t curTimestamp, std::int64_t endTimestamp);
    /// mm:ss with the minutes unbounded.
    static std::string FormatRemainingTime2(std::int64_t seconds);
    /// mm:ss with the minutes of the current hour only.
    static std::string FormatRemainingTime2(std::int64_t curTimestamp, std::int64_t endTimestamp);
    /// mm:ss:cc with hundredths.
    static std::string FormatRemainingTime3(std::int64_t milliseconds);

    /// Re-bases the clock on a sync's five server times and restarts the tick and the midnight timer; a sync on a
    /// later day than the one announced raises the midnight event at once.
    void serverTimeRefresh(std::int64_t utc, std::int64_t present, std::int64_t todayZero, std::int64_t tomorrowZero,
                           std::int64_t weekZero);

    void Inited() override;

private:
    /// The midnight whose day the game has announced: a sync that finds a later day, as after a night in the
    /// background, announces it then, since the midnight timer only counts time the game ran.
    std::int64_t announcedDayZero_ = 0;
    Subscriptions subscriptions_;
};

}  // namespace Tandu::Game
