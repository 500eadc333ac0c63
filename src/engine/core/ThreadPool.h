#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A fixed set of worker threads for long-running background work, such as writing files. Work that throws is
/// reported as a fault.
class ThreadPool {
public:
    explicit ThreadPool(std::size_t threads);
    /// Finishes the queued work and joins the threads.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    /// Queues work; answers false, running nothing, once the pool is shutting down.
    bool Post(std::function<void()> work);
    /// Refuses new work, lets the queued work finish and joins the threads. Work must end by itself.
    void Shutdown();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace engine
