/*
 * Runs timers from two lists: new ones wait in the pending list until the next pass moves them to
 * the active list, updates them and drops the ended ones. Pausing and resuming reach only the
 * active list, while disposal looks at both.
 */
#include "framework/timer/TimerMgr.h"

#include <algorithm>

namespace Qv::RDCenter {

namespace {

/// Marks the first task of the name, live or not, and stops there.
void DisposeFirstNamed(std::vector<std::shared_ptr<TimerTask>>& tasks, const std::optional<std::string>& name) {
    for (auto& task : tasks) {
        // Names are compared as optionals, so nullopt matches the first unnamed task.
        if (task->TimeName() != name) continue;
        task->Dispose();
        return;
    }
}

}  // namespace

std::shared_ptr<TimerTask> TimerMgr::Register(float duration, ETimerUnitType unitType, int loopCount,
                                              bool ignoreTimeScale, TimerTask::Action onRegister,
                                              TimerTask::Action onComplete, TimerTask::UpdateAction onUpdate,
                                              std::optional<std::string> timeName) {
    auto task = std::make_shared<TimerTask>();
    task->Register(duration, unitType, loopCount, ignoreTimeScale, std::move(onRegister), std::move(onComplete),
                   std::move(onUpdate), std::move(timeName));
    m_TaskListToAdd.push_back(task);
    return task;
}

void TimerMgr::Dispose(const std::optional<std::string>& timeName) {
    DisposeFirstNamed(m_TaskList, timeName);
    DisposeFirstNamed(m_TaskListToAdd, timeName);
}

void TimerMgr::UpdateAll() {
    for (auto& task : m_TaskListToAdd) m_TaskList.push_back(std::move(task));
    m_TaskListToAdd.clear();
    // Callbacks may register timers, which only go to the pending list, so indices stay valid during the walk.
    for (std::size_t i = 0; i < m_TaskList.size(); ++i) {
        // The local copy keeps the task alive if its callback empties the list; the size, read
        // anew at each step, then ends the loop.
        const std::shared_ptr<TimerTask> task = m_TaskList[i];
        task->Update();
    }
    // Erasing waits for the end of the walk, so a task disposed by name still counts in
    // ActiveCount until then.
    std::erase_if(m_TaskList, [](const auto& task) { return task->IsCompleted(); });
}

void TimerMgr::PauseAll() {
    for (auto& task : m_TaskList) task->Pause();
}

void TimerMgr::ResumeAll() {
    for (auto& task : m_TaskList) task->Resume();
}

void TimerMgr::DisposeAll() {
    for (auto& task : m_TaskList) task->Dispose();
    m_TaskList.clear();
    m_TaskListToAdd.clear();
}

}  // namespace Qv::RDCenter
