/*
 * Exercises the game clock, which is a server stamp in milliseconds plus a timer of milliseconds
 * counted since, and the countdowns that get the length of an ad pause credited from that clock.
 * Stamp, timer and countdown manager are shared by the whole process, so the tests set the clock
 * themselves and put back what would leak into the next one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "framework/util/MathUtil.h"
#include "shell/modules/WatchADCountdownManager.h"
#include "shell/time/GameTimeUtil.h"

namespace Tandu::Game {
namespace {

using Qv::RDCenter::DateTime;
using Qv::RDCenter::MathUtil;

struct GameClockTest : testing::Test {
    void TearDown() override { GameTimeUtil::SetServerTime(0); }
};

TEST_F(GameClockTest, DatesFollowTheStampAndTheTimerInLocalTime) {
    // 2023-11-14 22:13:20 UTC, plus 1234.9 ms counted since the stamp.
    GameTimeUtil::SetServerTime(1'700'000'000'000);
    GameTimeUtil::timer = 1234.9f;
    const DateTime now = GameTimeUtil::GetCurrentDateTime();
    EXPECT_EQ(now, MathUtil::GetLocalDateTimeInMilliSeconds(1'700'000'001'234));  // fraction dropped
    EXPECT_EQ(now.Millisecond(), 234);
    EXPECT_EQ(GameTimeUtil::UnixTimeToDate(1'700'000'001), MathUtil::GetLocalDateTimeInSeconds(1'700'000'001));

    // The day ends at its last whole second, 23:59:59.000, not at the next midnight.
    const DateTime end = GameTimeUtil::GetTodayFinishDateTime();
    EXPECT_EQ(end.Kind(), Qv::RDCenter::DateTimeKind::Local);
    EXPECT_EQ(std::tuple(end.Year(), end.Month(), end.Day()), std::tuple(now.Year(), now.Month(), now.Day()));
    EXPECT_EQ(std::tuple(end.Hour(), end.Minute(), end.Second(), end.Millisecond()), std::tuple(23, 59, 59, 0));
    EXPECT_GT(end, now);
}

TEST_F(GameClockTest, InitStampsTheDeviceTime) {
    engine::World world;
    GameTimeUtil::timer = 500;
    // The device clock runs on during Init, so the stamp is held between a reading before and one
    // after instead of being compared with a single value.
    const std::int64_t before = MathUtil::GetNowUnixTimeStamp();
    GameTimeUtil::Instance().Init();
    EXPECT_EQ(GameTimeUtil::timer, 0);
    EXPECT_GE(GameTimeUtil::GetUnixTime(), before);
    EXPECT_LE(GameTimeUtil::GetUnixTime(), MathUtil::GetNowUnixTimeStamp());
}

TEST_F(GameClockTest, APauseCreditsItsLengthOnTheGameClockToTheCountdownsRunningAtItsStart) {
    GameTimeUtil::SetServerTime(1'700'000'000'000);
    auto running = std::make_shared<WatchADCountdown>();
    running->SetFinishTime(1'700'000'010);
    auto finished = std::make_shared<WatchADCountdown>();
    finished->isFinish = true;
    auto& manager = WatchADCountdownManager::Inst();
    manager.Register(running);
    manager.Register(finished);

    // The pause is measured on the timer, not on real time: 0 to 2500 ms gives 2.5 s. The credit
    // must outlast ClearTimeSpan, which zeroes the manager's own span.
    manager.AdBeginTime();
    GameTimeUtil::timer = 2500;
    manager.ADFinishTime();
    manager.OnADFinish();
    manager.ClearTimeSpan();

    EXPECT_FLOAT_EQ(running->watchADTime, 2.5f);
    EXPECT_EQ(running->GetRealFinishTime(), 1'700'000'012);  // 2.5 s rounds to the even 2
    EXPECT_EQ(finished->watchADTime, 0);
    EXPECT_EQ(manager.timeSpan, 0);
    // The manager is a single instance, so countdowns left registered would still be there for
    // later tests.
    manager.UnRegister(running);
    manager.UnRegister(finished);
}

}  // namespace
}  // namespace Tandu::Game
