#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// The game's time. Logic runs 60 frames a second whatever the display does, so a frame always lasts
/// `kFrameSeconds` of real time; scaled time moves by that times the time scale.
class Clock {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr float kPhysicsStepSeconds = 0.02f;

    /// Frames begun so far; the first frame is 1.
    std::int64_t Frame() const { return frame_; }
    /// Scaled seconds since start.
    double Time() const { return time_; }
    /// Real seconds since start.
    double RealTime() const { return realTime_; }
    float DeltaTime() const { return deltaTime_; }
    float RealDeltaTime() const { return kFrameSeconds; }
    float TimeScale() const { return timeScale_; }
    /// 0 stops physics and scaled waits, not frames.
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Scaled seconds of physics simulated so far.
    double PhysicsTime() const { return physicsTime_; }

    /// Unix seconds of the wall clock: the injected source plus any offset that `MoveWallClock` added.
    std::int64_t WallClockSeconds() const;
    double WallClockPrecise() const;
    void SetWallClockSource(std::function<double()> unixSeconds) { wallSource_ = std::move(unixSeconds); }
    void MoveWallClock(double seconds) { wallOffset_ += seconds; }

    // Called by the frame.
    void BeginFrame();
    /// Answers whether another physics step is due, and if so takes it from the backlog.
    bool TakePhysicsStep();
    /// How far the display lies between the last two physics steps, from 0 to 1.
    float PhysicsInterpolation() const;

private:
    std::int64_t frame_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    float deltaTime_ = 0;
    float timeScale_ = 1;
    double physicsTime_ = 0;
    double physicsBacklog_ = 0;
    std::function<double()> wallSource_;
    double wallOffset_ = 0;
};

}  // namespace engine
