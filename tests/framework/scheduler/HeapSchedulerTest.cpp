/*
 * Tests the heap that orders timers and the TimerManager built around it. Tasks are due by a
 * millisecond clock or by a frame clock, and Update first runs what is due at the current clock
 * values and only then moves them on. A time step passed to Update is therefore seen by the
 * following call, which is why many tests call it once more than the delays suggest. Callbacks
 * receive their task's number, and Record() collects those in running order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/scheduler/TimerManager.h"

namespace Qv::RDCenter {
namespace {

struct Due {
    int value;
    // The order is reversed on purpose: the smaller value compares as greater and so rises to the
    // top. Due 1 against Due 5 gives 1.
    int CompareTo(const Due& other) const { return value < other.value ? 1 : value == other.value ? 0 : -1; }
    // Delete finds its entry by this equality, not by CompareTo.
    bool FindTo(const Due& other) const { return value == other.value; }
};

std::vector<int> Drain(HydraHeap<Due>& heap) {
    std::vector<int> out;
    // getTop gives null on an empty heap, which ends the loop. The value is copied before pop
    // removes the entry, and the heap is left empty.
    while (Due* top = heap.getTop()) {
        out.push_back(top->value);
        heap.pop();
    }
    return out;
}

TEST(HeapSchedulerTest, HeapYieldsEarliestFirstAfterBuildPushAndDelete) {
    HydraHeap<Due> built({{5}, {1}, {3}});
    EXPECT_EQ(Drain(built), (std::vector<int>{1, 3, 5}));
    built.pop();  // empty: nothing happens

    HydraHeap<Due> heap;
    for (int v : {9, 4, 7, 1, 8, 2, 6}) heap.push({v});
    EXPECT_TRUE(heap.Delete({1})) << "deleting the top";
    // Removes an entry from inside the heap, after which the order of the rest must still hold.
    EXPECT_TRUE(heap.Delete({8}));
    EXPECT_FALSE(heap.Delete({42}));
    EXPECT_EQ(Drain(heap), (std::vector<int>{2, 4, 6, 7, 9}));
}

struct SchedulerTest : ::testing::Test {
    TimerManager timers;
    std::vector<int> runs;
    // Only the addresses of these two matter: they serve as the owner keys under which tasks are
    // grouped.
    int owner = 0, other = 0;
    void SetUp() override { timers.Init(); }
    TimerManager::AsyncTaskCB Record() {
        return [this](int sequence) { runs.push_back(sequence); };
    }
};

TEST_F(SchedulerTest, MillisecondTaskRunsWhenTheClockReachesIt) {
    const int seq = timers.AddTimer(100, 1, Record(), &owner);
    timers.Update(0.05f);
    timers.Update(0.05f);
    EXPECT_TRUE(runs.empty()) << "clock was 0 and 50 before these calls";
    timers.Update(0.05f);
    EXPECT_EQ(runs, std::vector<int>{seq});
    timers.Update(0.5f);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(SchedulerTest, RepeatingTaskCatchesUpMissedPeriodsAndEndsAfterItsCount) {
    // The first due time is 100. At clock 1000 the periods at 100, 200 and 300 are all past, so a
    // single Update runs all three and the count is used up.
    timers.AddTimer(100, 3, Record(), &owner);
    timers.Update(1.0f);  // clock 0: nothing due
    timers.Update(0.0f);  // clock 1000: three periods behind
    EXPECT_EQ(runs.size(), 3u);
    timers.Update(1.0f);
    EXPECT_EQ(runs.size(), 3u);

    runs.clear();
    // A count of -1 repeats without end.
    timers.AddTimer(100, -1, Record(), &owner);
    for (int i = 0; i < 10; ++i) timers.Update(0.1f);
    EXPECT_EQ(runs.size(), 9u) << "due at 2100..2900 on the clock values 2000..2900 seen";
}

TEST_F(SchedulerTest, RepeatingTaskWithNoIntervalStillEndsEachUpdate) {
    timers.AddTimer(0, -1, Record(), &owner);
    // Intervals of zero or less must still move the due time forward, or catching up would never
    // finish. The three updates see clocks 0, 1 and 2, so each task runs twice, four runs in all.
    timers.AddFrameTask(-5, -1, Record(), &owner);
    for (int i = 0; i < 3; ++i) timers.Update(0.001f);
    EXPECT_EQ(runs.size(), 4u) << "from the second update on, each runs once per clock step";
}

TEST_F(SchedulerTest, FrameTaskAndSharedNumbering) {
    // Timers and frame tasks draw from one sequence, so the frame task gets 2 although it is the
    // first of its kind.
    const int timer = timers.AddTimer(500, 1, nullptr, &owner);
    // A count of 0 still runs the task once.
    const int frame = timers.AddFrameTask(2, 0, Record(), &owner);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(frame, 2);
    timers.Update(0.016f);
    timers.Update(0.016f);
    EXPECT_TRUE(runs.empty());
    timers.Update(0.016f);  // frame clock 2
    EXPECT_EQ(runs, std::vector<int>{frame});
}

TEST_F(SchedulerTest, RemovalByNumberAndByOwner) {
    const int repeating = timers.AddTimer(100, -1, Record(), &owner);
    timers.RemoveTimer(repeating, true);
    EXPECT_EQ(runs, std::vector<int>{repeating}) << "invoked once more on removal";
    timers.Update(0.0f);
    timers.Update(10.0f);
    EXPECT_EQ(runs.size(), 1u);

    runs.clear();
    timers.AddTimer(10, 1, Record(), &owner);
    timers.AddTimer(20, 1, Record(), &owner);
    const int others = timers.AddTimer(30, 1, Record(), &other);
    const int frameTask = timers.AddFrameTask(1, 1, Record(), &owner);
    // This takes out the owner's two timers but not its frame task, which still runs below.
    timers.RemoveTimersByClass(&owner);
    timers.RemoveTimersByClass(&runs);  // no entry: nothing happens
    timers.Update(1.0f);
    timers.Update(1.0f);
    // Both survivors fall due in the second update, and timers run before frame tasks.
    EXPECT_EQ(runs, (std::vector<int>{others, frameTask}));
}

TEST_F(SchedulerTest, CallbackThatRemovesItselfFindsNothingAndIsRearmed) {
    int seq = 0;
    int calls = 0;
    seq = timers.AddTimer(
        10, 2,
        [&](int s) {
            ++calls;
            timers.RemoveTimer(s, false);
        },
        &owner);
    timers.Update(0.0f);
    timers.Update(0.0f);  // clock 0 then 0 again
    timers.Update(1.0f);
    // This call sees clock 1000. The first run, due at 10, tries to remove itself, is armed again
    // for 20 and runs a second time in the same call.
    timers.Update(1.0f);
    EXPECT_EQ(calls, 2) << "the task was out of its heap while running, so it ran both times";
    EXPECT_GT(seq, 0);
}

}  // namespace
}  // namespace Qv::RDCenter
