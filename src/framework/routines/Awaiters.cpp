/*
 * Hands routines references to waits that are built once and kept, so asking again for the same
 * wait makes no new object. Millisecond waits are kept by count, in separate maps for scaled and
 * real time because the same count means a different wait in each.
 */
#include "framework/routines/Awaiters.h"

namespace Qv::RDCenter {

namespace {

constexpr float kMillisecondsPerSecond = 1000.0f;

const engine::WaitFor& Cached(std::map<int, engine::WaitFor>& cache, int milliSeconds, engine::WaitFor (*make)(float)) {
    auto found = cache.find(milliSeconds);
    if (found == cache.end()) {
        // A count of 1500 is made as 1.5 seconds. Later insertions into a std::map do not move its
        // entries, so references returned earlier stay valid.
        found = cache.emplace(milliSeconds, make(static_cast<float>(milliSeconds) / kMillisecondsPerSecond)).first;
    }
    return found->second;
}

}  // namespace

const engine::WaitFor& Awaiters::NextFrame() {
    static const engine::WaitFor wait = engine::NextFrame();
    return wait;
}

const engine::WaitFor& Awaiters::NextPhysicsStep() {
    static const engine::WaitFor wait = engine::NextPhysicsStep();
    return wait;
}

const engine::WaitFor Awaiters::waitForEndOfFrame = engine::EndOfFrame();
std::map<int, engine::WaitFor> Awaiters::milliSeconds;
std::map<int, engine::WaitFor> Awaiters::realMilliSeconds;

const engine::WaitFor& Awaiters::EndOfFrame() {
    return waitForEndOfFrame;
}

const engine::WaitFor& Awaiters::MilliSeconds(int count) {
    return Cached(milliSeconds, count, engine::Seconds);
}

const engine::WaitFor& Awaiters::MilliSecondsRealtime(int count) {
    return Cached(realMilliSeconds, count, engine::RealSeconds);
}

}  // namespace Qv::RDCenter
