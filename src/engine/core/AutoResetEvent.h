#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

/// A wake-up signal for one waiting thread: a signal given while nobody waits stays set until the next wait, which
/// consumes it.
class AutoResetEvent {
public:
    explicit AutoResetEvent(bool signalled = false) : signalled_(signalled) {}

    void Set();
    /// Blocks until signalled, then clears the signal.
    void Wait();
    /// Like `Wait`, giving up after `timeout`; answers whether a signal was consumed.
    bool WaitFor(std::chrono::milliseconds timeout);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_;
};

}  // namespace engine
