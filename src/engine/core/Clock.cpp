/*
 * Advances all times by a fixed frame length and pays out physics steps from a backlog of scaled
 * time. After BeginFrame, TakePhysicsStep is called until it answers false; PhysicsInterpolation
 * then reads the remainder.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

std::int64_t Clock::WallClockSeconds() const {
    return static_cast<std::int64_t>(std::floor(WallClockPrecise()));
}

double Clock::WallClockPrecise() const {
    if (wallSource_) return wallSource_() + wallOffset_;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() + wallOffset_;
}

void Clock::BeginFrame() {
    ++frame_;
    deltaTime_ = kFrameSeconds * timeScale_;
    time_ += deltaTime_;
    realTime_ += kFrameSeconds;
    physicsBacklog_ += deltaTime_;
}

bool Clock::TakePhysicsStep() {
    // A small tolerance keeps rounding from dropping a step that is due.
    constexpr double kTolerance = 1e-9;
    // At scale 1 the first frame leaves 0.0167, too little; the second makes 0.0333, which gives
    // one step and leaves 0.0133.
    if (physicsBacklog_ + kTolerance < kPhysicsStepSeconds) return false;
    physicsBacklog_ -= kPhysicsStepSeconds;
    physicsTime_ += kPhysicsStepSeconds;
    return true;
}

float Clock::PhysicsInterpolation() const {
    const double alpha = physicsBacklog_ / kPhysicsStepSeconds;
    return static_cast<float>(alpha < 0 ? 0 : alpha > 1 ? 1 : alpha);
}

}  // namespace engine
