#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Qv::RDCenter {

/// The unit of a timer's registered duration.
enum class ETimerUnitType : std::int32_t { Millisecond = 0, Second = 1, Minute = 2, Hour = 3, Day = 4 };

/// One named timer of `TimerMgr`: a duration, a loop count, a clock and its callbacks.
class TimerTask {
public:
    using Action = std::function<void()>;
    using UpdateAction = std::function<void(float secondsLeft)>;
    /// Completions without end.
    static constexpr int kEndless = -1;

    /// Fills the task; `onRegister` runs before the clock is read. Its exception reaches the caller.
    void Register(float duration, ETimerUnitType unitType, int loopCount, bool ignoreTimeScale, Action onRegister,
                  Action onComplete, UpdateAction onUpdate, std::optional<std::string> timeName);
    /// One step, run by the service's pass.
    void Update();

    void Pause();
    void Resume();
    void Dispose();
    /// Takes seconds and re-arms the task from now.
    void ResetDuration(float duration);
    float GetLeftTime() const;
    /// The left time over the duration while the task runs; 1 once it is done, disposed or due.
    float GetLeftTimeRatio() const;

    ETimerUnitType UnitType() const { return m_UnitType; }
    float Duration() const { return m_Duration; }
    int LoopCount() const { return m_LoopCount; }
    bool IgnoreTimeScale() const { return m_IgnoreTimeScale; }
    const Action& OnRegister() const { return m_OnRegister; }
    const UpdateAction& OnUpdate() const { return m_OnUpdate; }
    const Action& OnComplete() const { return m_OnComplete; }
    const std::optional<std::string>& TimeName() const { return m_TimeName; }
    bool IsPaused() const { return m_IsPaused; }
    bool IsCompleted() const { return m_IsDone || m_IsDisposed; }

    static float ConvertUnitToSecond(float duration, ETimerUnitType unit);

private:
    float GetWorldTime() const;
    float GetDeltaTime() const;
    void Complete();

    ETimerUnitType m_UnitType = ETimerUnitType::Second;
    float m_Duration = 0;
    int m_LoopCount = 0;
    bool m_IgnoreTimeScale = false;
    Action m_OnRegister;
    UpdateAction m_OnUpdate;
    Action m_OnComplete;
    std::optional<std::string> m_TimeName;
    float m_TargetTime = 0;
    float m_LastUpdateTime = 0;
    bool m_IsDone = false;
    bool m_IsPaused = false;
    bool m_IsDisposed = false;
};

}  // namespace Qv::RDCenter
