/*
 * Checks the two threading helpers: an event that releases one wait for each signalled state, and
 * a pool that finishes its queue before it stops.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "engine/core/AutoResetEvent.h"
#include "engine/core/ThreadPool.h"

namespace engine {
namespace {

TEST(AutoResetEventTest, ASignalWaitsForTheNextWaitAndIsConsumedOnce) {
    AutoResetEvent event;
    EXPECT_FALSE(event.WaitFor(std::chrono::milliseconds(1)));
    event.Set();
    event.Set();
    EXPECT_TRUE(event.WaitFor(std::chrono::milliseconds(1)));
    EXPECT_FALSE(event.WaitFor(std::chrono::milliseconds(1))) << "two signals before a wait count as one";
}

TEST(ThreadPoolTest, RunsQueuedWorkBeforeJoiningAndRefusesWorkAfterwards) {
    std::atomic<int> done = 0;
    ThreadPool pool(2);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(pool.Post([&done] { ++done; }));
    AutoResetEvent woken;
    EXPECT_TRUE(pool.Post([&woken] { woken.Set(); }));
    woken.Wait();
    // With two workers the event can fire while an earlier task still runs, so the count is
    // certain only after Shutdown.
    pool.Shutdown();
    EXPECT_EQ(done.load(), 50);
    EXPECT_FALSE(pool.Post([] {}));
}

}  // namespace
}  // namespace engine
