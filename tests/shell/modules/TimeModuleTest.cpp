/*
 * Checks how a time module formats spans of seconds and how it keeps game time between server
 * syncs. The tests put their own wall clock into a world, send five server times over the
 * broadcast bus, and listen there for the second tick and for midnight. Running the world advances
 * the module's timer without real waiting. The listeners capture locals, so each test removes its
 * own before it ends.
 */
#include <gtest/gtest.h>

#include "engine/core/Broadcast.h"
#include "engine/scene/World.h"
#include "shell/modules/TimeModule.h"

namespace Tandu::Game {
namespace {

TEST(TimeModuleTest, FormatsRemainingTimes) {
    struct Case {
        std::int64_t value;
        std::string hms;
        std::string ms;
    };
    // The leading unit grows instead of rolling over: 90000 s is 25:00:00, or 1500:00 in minutes.
    // A small negative span keeps its sign on the seconds, as division toward zero gives.
    for (const Case& c :
         {Case{3661, "01:01:01", "61:01"}, Case{90000, "25:00:00", "1500:00"}, Case{360000, "100:00:00", "6000:00"},
          Case{40 * 86400, "960:00:00", "57600:00"}, Case{125, "00:02:05", "02:05"}, Case{3725, "01:02:05", "62:05"},
          Case{-5, "00:00:-05", "00:-05"}}) {
        EXPECT_EQ(TimeModule::FormatRemainingTime(c.value), c.hms) << c.value;
        EXPECT_EQ(TimeModule::FormatRemainingTime2(c.value), c.ms) << c.value;
    }
    // With a start and an end the span is their difference, and this format drops whole hours:
    // 3725 s gives 02:05, while the one-argument form gives 62:05.
    EXPECT_EQ(TimeModule::FormatRemainingTime2(0, 3725), "02:05");
    EXPECT_EQ(TimeModule::FormatRemainingTime(100, 3761), "01:01:01");
    // This format takes milliseconds and shows minutes, seconds and hundredths: 61234 is 1 min 1 s
    // 234 ms. Hundredths are cut, not rounded, so 5 ms shows as 00.
    EXPECT_EQ(TimeModule::FormatRemainingTime3(61234), "01:01:23");
    EXPECT_EQ(TimeModule::FormatRemainingTime3(5), "00:00:00");
}

TEST(TimeModuleTest, SyncMovesEveryTimeByTheDeviceSkewThenTicksAndRaisesMidnight) {
    engine::World world;
    constexpr std::int64_t server = 1'700'000'000;
    // The device runs 100 s ahead of the server, so each synced time is expected 100 s later than
    // it was sent: server - 1000 becomes server - 900.
    world.GetClock().SetWallClockSource([] { return static_cast<double>(server + 100); });
    TimeModule time;
    time.Inited();
    int ticks = 0;
    int midnights = 0;
    const auto tick = engine::Broadcast::Listen<>("MN_SecondTIME_REFRESH", [&] { ++ticks; });
    const auto midnight = engine::Broadcast::Listen<>("ZeroPointTimeRefresh", [&] { ++midnights; });

    engine::Broadcast::Send<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
        "ServerTimeRefresh", server, server + 8 * 3600, server - 1000, server + 10, server - 5000);
    EXPECT_EQ(time.PresentUTCTime, server + 100);
    EXPECT_EQ(time.GetGameTime(), server + 8 * 3600 + 100);
    EXPECT_EQ(time.GetGameTodayZeroTime(), server - 900);
    EXPECT_EQ(time.GetGameTomorrowZeroTime(), server + 110);
    EXPECT_EQ(time.GetGameWeekZeroTime(), server - 4900);
    EXPECT_EQ(time.GetGameTimeMillisecond(), (server + 8 * 3600 + 100) * 1000);

    // Ten seconds before midnight in game time: the midnight event comes 11 s later.
    engine::Broadcast::Send<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
        "ServerTimeRefresh", server, server, server - 86390, server + 10, server);
    const std::int64_t start = time.GetGameTime();
    world.RunSeconds(10.5);
    EXPECT_EQ(midnights, 0);
    world.RunSeconds(1);
    EXPECT_EQ(midnights, 1);
    EXPECT_GE(ticks, 10);
    // The wall clock stands still in this test, so game time moves by the ticks alone, one second
    // for each.
    EXPECT_EQ(time.GetGameTime() - start, ticks);
    engine::Broadcast::Remove("MN_SecondTIME_REFRESH", tick);
    engine::Broadcast::Remove("ZeroPointTimeRefresh", midnight);
}

TEST(TimeModuleTest, ASyncOnALaterDayRaisesTheMidnightItsTimerDidNotSee) {
    engine::World world;
    constexpr std::int64_t day = 86400;
    constexpr std::int64_t midnight = 20'000 * day;
    std::int64_t device = midnight + 600;
    world.GetClock().SetWallClockSource([&device] { return static_cast<double>(device); });
    TimeModule time;
    time.Inited();
    int midnights = 0;
    const auto listener = engine::Broadcast::Listen<>("ZeroPointTimeRefresh", [&] { ++midnights; });
    auto sync = [](std::int64_t now) {
        // Rounds down to the start of the day. This works because the base is a whole number of
        // days.
        const std::int64_t today = now - now % day;
        engine::Broadcast::Send<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
            "ServerTimeRefresh", now, now, today, today + day, today);
    };

    // The start-up sync, and a second one the same day: no midnight.
    sync(device);
    device += 30;
    sync(device);
    EXPECT_EQ(midnights, 0);
    // A night in the background: the next sync is on the next day and raises midnight once; the reload's own
    // sync on that day does not raise it again.
    device += day;
    sync(device);
    EXPECT_EQ(midnights, 1);
    sync(device);
    EXPECT_EQ(midnights, 1);
    // A midnight the timer sees is raised once, also when the reload's sync follows it.
    device = midnight + 2 * day - 5;
    sync(device);
    EXPECT_EQ(midnights, 1);
    world.RunSeconds(6.5);
    EXPECT_EQ(midnights, 2);
    device = midnight + 2 * day + 2;
    sync(device);
    EXPECT_EQ(midnights, 2);
    engine::Broadcast::Remove("ZeroPointTimeRefresh", listener);
}

}  // namespace
}  // namespace Tandu::Game
