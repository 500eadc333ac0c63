#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/StageSingleton.h"
#include "framework/timer/TimerTask.h"

namespace Qv::RDCenter {

/// The game's one timer service: named timers on real or scaled time, advanced once per frame.
class TimerMgr : public StageSingleton<TimerMgr> {
public:
    /// Queues a timer; it is first updated by the next pass. Note the order of the callbacks: register, complete,
    /// update. An exception from `onRegister` reaches the caller and queues nothing.
    std::shared_ptr<TimerTask> Register(float duration, ETimerUnitType unitType, int loopCount, bool ignoreTimeScale,
                                        TimerTask::Action onRegister = {}, TimerTask::Action onComplete = {},
                                        TimerTask::UpdateAction onUpdate = {},
                                        std::optional<std::string> timeName = std::nullopt);
    /// Cancels the first task of the name among the active tasks and the first among the pending ones.
    void Dispose(const std::optional<std::string>& timeName);
    /// One pass: activates pending tasks, updates the active ones, drops those that ended.
    void UpdateAll();
    void PauseAll();
    void ResumeAll();
    /// Empties both lists; safe, though pointless, from inside a timer callback.
    void DisposeAll();

    std::size_t ActiveCount() const { return m_TaskList.size(); }
    std::size_t PendingCount() const { return m_TaskListToAdd.size(); }

    void OnUpdate() override { UpdateAll(); }

private:
    // Shared, so that a task a caller keeps, or one whose callback empties the lists, outlives its removal.
    std::vector<std::shared_ptr<TimerTask>> m_TaskList;
    std::vector<std::shared_ptr<TimerTask>> m_TaskListToAdd;
};

}  // namespace Qv::RDCenter
