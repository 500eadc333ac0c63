/*
 * Runs the level clock in a bare world and reads the time left after stretches of real seconds.
 * The tests cover the start delay, pausing, the guide's hold, added time and the stop at zero.
 * Waits mostly end between two ticks, so that small timing differences do not change the expected
 * count.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "level/play/GameTimer.h"
#include "level/ui/GuidePanel.h"

namespace Tandu::Game {
namespace {

using engine::Node;

class Clock : public testing::Test {
protected:
    void SetUp() override { timer = &Node::Create("clock")->Add<GameTimer>(); }
    // The flag is static and outlives the fixture; left set by a failed test, it would hold the
    // clock in the next one.
    void TearDown() override { GuidePanel::isguiding = false; }

    void Seconds(double seconds) { world.RunSeconds(seconds); }

    engine::World world;
    GameTimer* timer = nullptr;
};

TEST_F(Clock, ShowsTheStartForItsDelayThenCountsRealSeconds) {
    timer->GameStart(2, 0, 2);
    Seconds(2.5);
    EXPECT_EQ(timer->GetLast(), 120);
    Seconds(1);
    EXPECT_EQ(timer->GetLast(), 119);
    // The game's time scale does not slow the clock.
    world.GetClock().SetTimeScale(0.25f);
    // Four real seconds take 119 to 115. At a quarter of the speed, just one would have been
    // counted.
    Seconds(4);
    EXPECT_EQ(timer->GetLast(), 115);
}

TEST_F(Clock, StandsStillWhilePausedOrGuidedAndGoesOnFromWhereItStood) {
    timer->GameStart(1, 0, 0);
    Seconds(3.5);
    const int before = timer->GetLast();
    EXPECT_EQ(before, 57);

    // A second that had begun when the pause came still counts; then the clock stands still.
    timer->TurnPause(true);
    EXPECT_EQ(world.GetClock().TimeScale(), 0);
    Seconds(5);
    EXPECT_EQ(timer->GetLast(), before - 1);
    timer->TurnPause(false);
    EXPECT_EQ(world.GetClock().TimeScale(), 1);

    GuidePanel::isguiding = true;
    Seconds(5);
    EXPECT_EQ(timer->GetLast(), before - 1);
    GuidePanel::isguiding = false;
    Seconds(2.05);
    EXPECT_EQ(timer->GetLast(), before - 3);
}

TEST_F(Clock, AddsTimeWithCarriesAndKeepsTheTotal) {
    // Seconds carry into minutes and minutes into hours: 59:30 plus one minute is 1:00:30. The
    // total in secondAll must not grow with the added time.
    const struct {
        int minutes, seconds;
        int addMinutes, addSeconds;
        int hours, minutesAfter, secondsAfter;
    } cases[] = {{0, 30, 0, 45, 0, 1, 15}, {59, 30, 1, 0, 1, 0, 30}, {3, 0, 1, 0, 0, 4, 0}, {0, 25, 0, 15, 0, 0, 40}};
    for (const auto& c : cases) {
        timer->gameHour = 0;
        timer->gameMinute = c.minutes;
        timer->gameSecond = c.seconds;
        timer->secondAll = c.minutes * 60 + c.seconds;
        timer->TimeUp(c.addMinutes, c.addSeconds);
        EXPECT_EQ(timer->gameHour, c.hours);
        EXPECT_EQ(timer->gameMinute, c.minutesAfter);
        EXPECT_EQ(timer->gameSecond, c.secondsAfter);
        EXPECT_EQ(timer->secondAll, c.minutes * 60 + c.seconds);
    }
    // Extra time on a three-minute level: four minutes left of a total of three.
    timer->GameStart(3, 0, 0);
    timer->TimeUp(1, 0);
    EXPECT_EQ(timer->GetLast(), 240);
    // Cost is the total minus what is left, 180 - 240, so added time can make it negative, and the
    // ratio can exceed 1.
    EXPECT_EQ(timer->GetCost(), -60);
    EXPECT_NEAR(timer->GetRatio(), 4.0f / 3.0f, 1e-5f);
    // A total of zero must answer 0 instead of dividing by it.
    timer->secondAll = 0;
    EXPECT_EQ(timer->GetRatio(), 0);
}

TEST_F(Clock, StopsCountingAtZeroAfterShowingItForASecond) {
    timer->GameStart(0, 2, 0);
    Seconds(2.2);
    EXPECT_EQ(timer->GetLast(), 0);
    // Zero is reached after two seconds, but the clock switches off only with the following tick,
    // and the time left does not go below zero.
    EXPECT_TRUE(timer->isOn);
    Seconds(1.2);
    EXPECT_FALSE(timer->isOn);
    EXPECT_EQ(timer->GetLast(), 0);
}

}  // namespace
}  // namespace Tandu::Game
