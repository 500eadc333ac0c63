/*
 * Runs posted work on worker threads that share one queue under a mutex. Post adds at the back and
 * wakes one worker, and Run takes from the front. Shutdown, which the destructor also calls, sets
 * the flag that refuses new work and then waits for the workers.
 */
#include "engine/core/ThreadPool.h"

#include "engine/core/Faults.h"

namespace engine {

ThreadPool::ThreadPool(std::size_t threads) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool() {
    Shutdown();
}

bool ThreadPool::Post(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_ || threads_.empty()) return false;
        queue_.push_back(std::move(work));
    }
    changed_.notify_one();
    return true;
}

void ThreadPool::Shutdown() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) {
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    }
}

void ThreadPool::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Empty here means the pool is stopping, so a worker leaves only after the queue is
            // drained.
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock, so other workers and Post go on meanwhile.
        Guarded("background work", work);
    }
}

}  // namespace engine
