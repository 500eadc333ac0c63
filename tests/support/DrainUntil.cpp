/*
 * Runs the main-thread queue from a test's own loop, pausing briefly between rounds so that
 * waiting does not spin.
 */
#include "support/DrainUntil.h"

#include <thread>

#include "engine/core/MainThread.h"

namespace engine::testing {
namespace {

constexpr auto kFramePause = std::chrono::milliseconds(2);

}  // namespace

bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        DrainMainThreadQueue();
        // Draining and asking come before the deadline check, so even a zero limit gives `done`
        // one chance.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kFramePause);
    }
}

void DrainFor(std::chrono::milliseconds duration) {
    DrainUntil([] { return false; }, duration);
}

}  // namespace engine::testing
