#include "framework/routines/Awaiters.h"

namespace Qv::RDCenter {

namespace {

constexpr float kMillisecondsPerSecond = 1000.0f;

const engine::WaitFor& Cached(std::map<int, engine::WaitFor>& cache, int milliSeconds, engine::WaitFor (*make)(float)) {
    auto found = cache.find(milliSeconds);
    if (found == cache.end()) {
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

const engine::WaitFor& Awaiters::EndOfFrame() {
    static const engine::WaitFor wait = engine::EndOfFrame();
    return wait;
}

const engine::WaitFor& Awaiters::MilliSeconds(int milliSeconds) {
    static std::map<int, engine::WaitFor> milliSecondsCache;
    return Cached(milliSecondsCache, milliSeconds, engine::Seconds);
}

const engine::WaitFor& Awaiters::MilliSecondsRealtime(int milliSeconds) {
    static std::map<int, engine::WaitFor> realMilliSeconds;
    return Cached(realMilliSeconds, milliSeconds, engine::RealSeconds);
}

}  // namespace Qv::RDCenter
