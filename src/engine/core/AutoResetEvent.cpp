/*
 * One mutex guards a flag that Set raises and a successful wait lowers before unlocking, so
 * several calls to Set before a wait let through only one wait.
 */
#include "engine/core/AutoResetEvent.h"

namespace engine {

void AutoResetEvent::Set() {
    {
        const std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    changed_.notify_one();
}

void AutoResetEvent::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return signalled_; });
    signalled_ = false;
}

bool AutoResetEvent::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [this] { return signalled_; })) return false;
    signalled_ = false;
    return true;
}

}  // namespace engine
