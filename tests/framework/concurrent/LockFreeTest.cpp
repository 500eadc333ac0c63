/*
 * Exercises a lock-free queue, stack and link pool, first on one thread, where order, defaults and
 * node counts can be checked exactly, then with producers and consumers running together. The
 * contended cases give every value a distinct number, so loss, duplication and per-producer order
 * can be read off the numbers alone. ExpectEveryValueOnce holds the shared threading code and
 * takes the put and take operations as lambdas, which lets queue and stack run the same check.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "framework/concurrent/LockFreeQueue.h"
#include "framework/concurrent/LockFreeStack.h"

namespace Qv::RDCenter {
namespace {

TEST(LockFreeTest, SingleThreadOrderDefaultsAndRecycling) {
    LockFreeQueue<int> queue;
    // Starts at a non-zero value, so the 0 seen after the failed Dequeue proves that the call
    // overwrote the argument.
    int item = 7;
    EXPECT_FALSE(queue.Dequeue(item));
    EXPECT_EQ(item, 0);
    EXPECT_EQ(queue.Dequeue(), 0);
    for (int value : {1, 2, 3}) queue.Enqueue(value);
    // Read once three values are in the queue, so a second batch of three must be served from
    // nodes already made.
    const std::uint32_t made = queue.NodesAllocated();
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_EQ(queue.Dequeue(), 2);
    EXPECT_EQ(queue.Dequeue(), 3);
    for (int value : {4, 5, 6}) queue.Enqueue(value);
    EXPECT_EQ(queue.NodesAllocated(), made) << "nodes circulate through the free list";

    LockFreeStack<int> stack;
    for (int value : {1, 2, 3}) stack.Push(value);
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_EQ(stack.Pop(), 2);
    EXPECT_EQ(stack.Pop(), 1);
    EXPECT_FALSE(stack.Pop(item));
    EXPECT_EQ(item, 0);

    LockFreeLinkPool<int> pool;
    LockFreeLinkPool<int>::Node* node = pool.Take();
    EXPECT_FALSE(pool.Pop(node));
    EXPECT_EQ(node, nullptr);
}

TEST(LockFreeTest, DequeuedValueStaysWithTheNewSentinelUntilTheNextDequeue) {
    int payload = 0;
    LockFreeQueue<int*> queue;
    queue.Enqueue(&payload);
    queue.Enqueue(nullptr);
    EXPECT_EQ(queue.Dequeue(), &payload);
    // A queue of three nodes: the old sentinel was cleared when it went to the free list.
    EXPECT_EQ(queue.NodesAllocated(), 3u);
}

constexpr int kThreads = 4;
constexpr int kPerThread = 20000;

/// Fills `structure` from several threads while several others empty it; every value must arrive exactly once.
template <class Structure, class Put, class Take>
void ExpectEveryValueOnce(Structure& structure, Put put, Take take) {
    // Values run from 1 to 80000 and are stored at value - 1; starting at 1 keeps real values
    // apart from the default 0.
    std::vector<std::atomic<int>> seen(kThreads * kPerThread);
    std::atomic<int> taken = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index t is captured by value because the loop changes it while earlier threads are
        // still running.
        threads.emplace_back([&structure, &put, t] {
            for (int i = 0; i < kPerThread; ++i) put(structure, t * kPerThread + i + 1);
        });
        threads.emplace_back([&] {
            // A failed take only means the structure is empty for now. Consumers keep trying until
            // their shared total reaches 80000.
            while (taken.load() < kThreads * kPerThread) {
                int value = 0;
                if (!take(structure, value)) continue;
                seen[value - 1].fetch_add(1);
                taken.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    int wrong = 0;
    // A lost value leaves 0 in its slot and a duplicate leaves 2, so each adds one to the total.
    for (const auto& count : seen) wrong += count.load() != 1;
    EXPECT_EQ(wrong, 0);
}

TEST(LockFreeTest, ManyThreadsAtOnceLoseAndDuplicateNothing) {
    LockFreeQueue<int> queue;
    ExpectEveryValueOnce(
        queue, [](auto& q, int v) { q.Enqueue(v); }, [](auto& q, int& v) { return q.Dequeue(v); });
    LockFreeStack<int> stack;
    ExpectEveryValueOnce(
        stack, [](auto& s, int v) { s.Push(v); }, [](auto& s, int& v) { return s.Pop(v); });
}

TEST(LockFreeTest, PerProducerOrderIsKept) {
    LockFreeQueue<int> queue;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&queue, t] {
            for (int i = 0; i < kPerThread; ++i) queue.Enqueue(t * kPerThread + i);
        });
    }
    // Starting at -1 lets producer 0 begin with value 0 and still pass the strict comparison.
    std::vector<int> last(kThreads, -1);
    int received = 0;
    bool ordered = true;
    // A single consumer drains the queue while the producers run, so the order it sees is the
    // queue's own and not a mix of several readers.
    while (received < kThreads * kPerThread) {
        int value = 0;
        if (!queue.Dequeue(value)) continue;
        ++received;
        // Each producer owns a block of 20000 numbers, so 45000 / 20000 = 2 names the third one.
        const int producer = value / kPerThread;
        ordered = ordered && value > last[producer];
        last[producer] = value;
    }
    for (std::thread& thread : producers) thread.join();
    EXPECT_TRUE(ordered);
}

}  // namespace
}  // namespace Qv::RDCenter
