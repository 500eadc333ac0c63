/*
 * Keeps one count of tickets for the whole process under a mutex; the change that brings it to
 * zero wakes those in WaitQuiet.
 */
#include "engine/net/NetActivity.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

struct Counter {
    std::mutex mutex;
    std::condition_variable quiet;
    int inFlight = 0;
};

Counter& TheCounter() {
    static Counter counter;
    return counter;
}

void Change(int by) {
    Counter& counter = TheCounter();
    std::lock_guard lock(counter.mutex);
    counter.inFlight += by;
    if (counter.inFlight == 0) counter.quiet.notify_all();
}

}  // namespace

NetActivity::Ticket::Ticket() {
    Change(1);
}

NetActivity::Ticket::~Ticket() {
    if (held_) Change(-1);
}

NetActivity::Ticket& NetActivity::Ticket::operator=(Ticket&& other) noexcept {
    if (this == &other) return *this;
    // The exchange held so far ends here; the other's count is taken over without a change.
    if (held_) Change(-1);
    held_ = other.held_;
    other.held_ = false;
    return *this;
}

int NetActivity::InFlight() {
    Counter& counter = TheCounter();
    std::lock_guard lock(counter.mutex);
    return counter.inFlight;
}

bool NetActivity::WaitQuiet(std::chrono::milliseconds most) {
    Counter& counter = TheCounter();
    std::unique_lock lock(counter.mutex);
    // The condition is tested before the first wait too, so a count of zero answers true at once,
    // and a spurious wake-up goes back to waiting.
    return counter.quiet.wait_for(lock, most, [&counter] { return counter.inFlight == 0; });
}

}  // namespace engine
