/*
 * Drives the shared timer manager through a simulated world: each test registers timers, runs
 * frames or seconds, then checks which callbacks ran and how often. Time moves only with the
 * world's frames, so a registered timer can't complete until a frame is run. The world belongs to
 * the fixture and is new for each test, while the manager is reached through a static Instance().
 * Callbacks write to locals of the test by reference, which is how results come back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/scene/World.h"
#include "framework/timer/TimerMgr.h"

namespace Qv::RDCenter {
namespace {

class TimerMgrTest : public testing::Test {
protected:
    // The fault count is global, so it is cleared first; otherwise the check for 0 faults further
    // down would depend on which tests ran before.
    void SetUp() override { engine::ResetFaults(); }

    /// Registers a timer that counts its completions.
    std::shared_ptr<TimerTask> Counting(float duration, ETimerUnitType unit, int loops, int& completions,
                                        bool realTime = false, std::optional<std::string> name = std::nullopt) {
        // The two empty arguments are the callback that runs inside Register and the one that gets
        // the seconds left on every pass. The completion sits between them, so swapping the order
        // would count something else.
        return timers().Register(
            duration, unit, loops, realTime, {}, [&completions] { ++completions; }, {}, std::move(name));
    }
    TimerMgr& timers() { return TimerMgr::Instance(); }

    engine::World world;
};

// A callback that registers a zero-length timer on every completion would never let the pass end
// if new timers joined it at once. Here outer completes in frame 1 and inner in frame 2.
TEST_F(TimerMgrTest, ZeroDurationCompletesInThisPassOrTheNextWhenRegisteredFromACallback) {
    int outer = 0;
    int inner = 0;
    timers().Register(0, ETimerUnitType::Second, 1, false, {}, [&] {
        ++outer;
        Counting(0, ETimerUnitType::Second, 1, inner);
    });
    world.RunFrame();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0) << "a timer registered during the pass waits for the next one";
    world.RunFrame();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(timers().ActiveCount(), 0u);
}

TEST_F(TimerMgrTest, LoopCountsAndUnits) {
    struct Case {
        int loops;
        int expected;
    };
    // A loop count of 0 or below still completes once. Ten seconds leave ample time for a surplus
    // completion to show.
    for (const Case& c : {Case{3, 3}, Case{0, 1}, Case{-5, 1}}) {
        int completions = 0;
        Counting(1, ETimerUnitType::Second, c.loops, completions);
        world.RunSeconds(10);
        EXPECT_EQ(completions, c.expected) << "loops " << c.loops;
    }
    int endless = 0;
    Counting(500, ETimerUnitType::Millisecond, TimerTask::kEndless, endless);
    world.RunSeconds(10.1);
    // Each period starts when the last completion was noticed, so lateness adds up: about one a half second.
    EXPECT_GE(endless, 18);
    // 10.1 seconds hold at most 20 full half-second periods, so more would mean a period was cut
    // short.
    EXPECT_LE(endless, 20);
    EXPECT_FLOAT_EQ(TimerTask::ConvertUnitToSecond(500, ETimerUnitType::Millisecond), 0.5f);
    EXPECT_FLOAT_EQ(TimerTask::ConvertUnitToSecond(1, ETimerUnitType::Day), 86400.0f);
    EXPECT_FLOAT_EQ(TimerTask::ConvertUnitToSecond(2, ETimerUnitType::Hour), 7200.0f);
    EXPECT_FLOAT_EQ(TimerTask::ConvertUnitToSecond(2, ETimerUnitType::Minute), 120.0f);
}

TEST_F(TimerMgrTest, GameClockStopsAtTimeScaleZeroButRealClockRuns) {
    int scaled = 0;
    int real = 0;
    Counting(0.5f, ETimerUnitType::Second, 1, scaled);
    // Same duration as the timer above; only the real-time flag differs.
    Counting(0.5f, ETimerUnitType::Second, 1, real, true);
    world.GetClock().SetTimeScale(0);
    world.RunSeconds(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    world.GetClock().SetTimeScale(1);
    // The scaled timer kept its whole half second while the scale was 0, and one second at normal
    // scale is enough to finish it.
    world.RunSeconds(1);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TimerMgrTest, CancelByNameHitsOnlyTheFirstTaskOfTheName) {
    int first = 0;
    int second = 0;
    int cancelledEarly = 0;
    Counting(0.1f, ETimerUnitType::Second, 1, first, false, "tick");
    Counting(0.1f, ETimerUnitType::Second, 1, second, false, "tick");
    // Both timers have been through a pass before the name is looked up, whereas "fresh" below is
    // disposed before it has seen one. The two cancellations cover both states.
    world.RunFrame();
    timers().Dispose("tick");
    Counting(0, ETimerUnitType::Second, 1, cancelledEarly, false, "fresh");
    timers().Dispose("fresh");
    world.RunSeconds(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(cancelledEarly, 0) << "a task cancelled before its first pass never fires";
}

TEST_F(TimerMgrTest, ThrowingCompletionStillCountsAndRearms) {
    int calls = 0;
    timers().Register(0.1f, ETimerUnitType::Second, 2, false, {}, [&calls] {
        ++calls;
        throw std::runtime_error("broken");
    });
    world.RunSeconds(1);
    // Both loops ran although each one threw, so the loop is counted down and the timer restarted
    // even when its completion fails.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(timers().ActiveCount(), 0u);
    EXPECT_EQ(engine::FaultCount(), 0) << "a completion's exception is swallowed silently";
}

TEST_F(TimerMgrTest, ThrowingRegisterQueuesNothingAndThrowingUpdateEndsThePass) {
    // This callback runs inside Register, so its exception reaches the caller before anything has
    // been queued.
    EXPECT_THROW(timers().Register(1, ETimerUnitType::Second, 1, false, [] { throw std::runtime_error("no"); }),
                 std::runtime_error);
    EXPECT_EQ(timers().PendingCount(), 0u);

    int later = 0;
    bool fail = true;
    timers().Register(1, ETimerUnitType::Second, 1, false, {}, {}, [&fail](float) {
        if (fail) throw std::runtime_error("update");
    });
    // Registered second and therefore updated second. The exception above keeps this task from its
    // update in that frame only; the throwing task stays registered and comes first again in the
    // next.
    timers().Register(1, ETimerUnitType::Second, 1, false, {}, {}, [&later](float) { ++later; });
    world.RunFrame();
    EXPECT_EQ(later, 0) << "the pass ended at the throwing task";
    fail = false;
    world.RunFrame();
    EXPECT_EQ(later, 1);
}

TEST_F(TimerMgrTest, UpdateGetsSecondsLeftAndAPausedTaskFreezes) {
    std::vector<float> left;
    auto task = timers().Register(1, ETimerUnitType::Second, 1, false, {}, {},
                                  [&left](float secondsLeft) { left.push_back(secondsLeft); });
    // 30 frames are half a second at 60 frames per second, leaving 1 - 0.5 = 0.5 in the last
    // update.
    world.RunFrames(30);
    ASSERT_EQ(left.size(), 30u);
    EXPECT_NEAR(left.back(), 0.5f, 1e-4f) << "the clock moves at the start of each frame";

    timers().PauseAll();
    const float frozen = task->GetLeftTime();
    // Two seconds, far more than the half second left: a timer that went on counting while paused
    // would be finished by now.
    world.RunFrames(120);
    EXPECT_EQ(left.size(), 30u) << "a paused task gets no updates";
    EXPECT_NEAR(task->GetLeftTime(), frozen, 1e-4f);
    timers().ResumeAll();
    world.RunSeconds(1);
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_FLOAT_EQ(left.back(), 0.0f) << "in the frame of completion the update sees 0 seconds left";
    EXPECT_FLOAT_EQ(task->GetLeftTimeRatio(), 1.0f);
}

TEST_F(TimerMgrTest, DisposeAllFromInsideACallbackIsSafe) {
    int after = 0;
    timers().Register(0, ETimerUnitType::Second, 1, false, {}, [this] { timers().DisposeAll(); });
    // Due in the same pass as the timer that disposes everything, so it must be dropped while the
    // pass is still running. The second frame shows that it wasn't merely postponed.
    Counting(0, ETimerUnitType::Second, 1, after);
    world.RunFrames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(timers().ActiveCount(), 0u);
}

}  // namespace
}  // namespace Qv::RDCenter
