/*
 * Measures a timer against a target time on the real or the scaled world clock. Each update
 * reports the time left and completes the timer once the clock has reached the target; a
 * completion either ends the task or sets the next target. A paused task moves its target along
 * with the clock, and a done or disposed one ignores further updates.
 */
#include "framework/timer/TimerTask.h"

#include "engine/scene/World.h"

namespace Qv::RDCenter {

namespace {
constexpr float kMillisecondsPerSecond = 1000.0f;
constexpr float kSecondsPerMinute = 60.0f;
constexpr float kSecondsPerHour = 60.0f * 60.0f;
constexpr float kSecondsPerDay = 60.0f * 60.0f * 24.0f;
}  // namespace

// Two minutes become 120 and 1500 milliseconds become 1.5; seconds, and any value outside the
// enum, pass through unchanged.
float TimerTask::ConvertUnitToSecond(float duration, ETimerUnitType unit) {
    switch (unit) {
        case ETimerUnitType::Millisecond:
            return duration / kMillisecondsPerSecond;
        case ETimerUnitType::Minute:
            return duration * kSecondsPerMinute;
        case ETimerUnitType::Hour:
            return duration * kSecondsPerHour;
        case ETimerUnitType::Day:
            return duration * kSecondsPerDay;
        default:
            return duration;
    }
}

void TimerTask::Register(float duration, ETimerUnitType unitType, int loopCount, bool ignoreTimeScale,
                         Action onRegister, Action onComplete, UpdateAction onUpdate,
                         std::optional<std::string> timeName) {
    m_UnitType = unitType;
    m_Duration = ConvertUnitToSecond(duration, unitType);
    m_LoopCount = loopCount;
    m_IgnoreTimeScale = ignoreTimeScale;
    m_OnRegister = std::move(onRegister);
    m_OnComplete = std::move(onComplete);
    m_OnUpdate = std::move(onUpdate);
    if (m_OnRegister) m_OnRegister();
    const float now = GetWorldTime();
    m_TargetTime = now + m_Duration;
    m_LastUpdateTime = now;
    m_TimeName = std::move(timeName);
}

float TimerTask::GetWorldTime() const {
    const engine::Clock& clock = engine::World::Current().GetClock();
    return static_cast<float>(m_IgnoreTimeScale ? clock.RealTime() : clock.Time());
}

float TimerTask::GetDeltaTime() const {
    return GetWorldTime() - m_LastUpdateTime;
}

void TimerTask::Update() {
    if (IsCompleted()) return;
    if (m_IsPaused) {
        // Moving the target by the time since the last update freezes the time left: with a target
        // of 10 and updates at 4 and 4.5, the target becomes 10.5 and 6 seconds still remain.
        m_TargetTime += GetDeltaTime();
        m_LastUpdateTime = GetWorldTime();
        return;
    }
    if (m_OnUpdate) m_OnUpdate(GetLeftTime());
    // Kept current while running too, so that the first paused step adds only the time since this
    // update.
    m_LastUpdateTime = GetWorldTime();
    if (GetWorldTime() < m_TargetTime) return;
    Complete();
}

void TimerTask::Complete() {
    if (m_OnComplete) {
        // A failing completion still counts: the timer goes on as if the callback had returned.
        try {
            m_OnComplete();
        } catch (...) {
        }
    }
    // A count of 3 completes three times; a count of 0 still completes once, because the check
    // follows the decrement.
    if (m_LoopCount != kEndless) {
        --m_LoopCount;
        if (m_LoopCount <= 0) {
            m_IsDone = true;
            return;
        }
    }
    // Lateness is not carried over: the next period starts when this completion was noticed.
    m_TargetTime = GetWorldTime() + m_Duration;
}

void TimerTask::Pause() {
    if (!m_IsPaused && !IsCompleted()) m_IsPaused = true;
}

void TimerTask::Resume() {
    if (m_IsPaused && !IsCompleted()) m_IsPaused = false;
}

void TimerTask::Dispose() {
    if (!IsCompleted()) m_IsDisposed = true;
}

void TimerTask::ResetDuration(float duration) {
    m_Duration = duration;
    const float now = GetWorldTime();
    m_TargetTime = now + duration;
    m_LastUpdateTime = now;
}

float TimerTask::GetLeftTime() const {
    if (IsCompleted()) return 0;
    const float now = GetWorldTime();
    return now >= m_TargetTime ? 0 : m_TargetTime - now;
}

float TimerTask::GetLeftTimeRatio() const {
    const float left = GetLeftTime();
    // With a duration of 4, one second left gives 0.25, and the ratio then jumps to 1 when the
    // timer is due.
    if (left <= 0 || m_Duration <= 0) return 1;
    return left / m_Duration;
}

}  // namespace Qv::RDCenter
