/*
 * Checks the queue that carries work from other threads to the one that drains it, including
 * order, exceptions and posts made during a drain.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

TEST(MainThread, RunsPostedWorkOnceInOrderAndCountsThrowsAsFaults) {
    ResetFaults();
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) PostToMainThread([&seen, i] { seen.push_back(i); });
        PostToMainThread([] { throw std::runtime_error("broken"); });
    });
    // Joining first puts the worker's four posts ahead of the nested one, which makes the order
    // certain.
    worker.join();
    // Work posted while draining waits for the next drain.
    PostToMainThread([&seen] { PostToMainThread([&seen] { seen.push_back(99); }); });
    DrainMainThreadQueue();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(FaultCount(), 1);
    DrainMainThreadQueue();
    EXPECT_EQ(seen.back(), 99);
    // A third drain finds nothing, so the size below stays at four.
    DrainMainThreadQueue();
    EXPECT_EQ(seen.size(), 4u);
    ResetFaults();
}

}  // namespace
}  // namespace engine
