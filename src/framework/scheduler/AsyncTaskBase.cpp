#include "framework/scheduler/AsyncTaskBase.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace Qv::RDCenter {

namespace {
// A repeating task with no period would run for ever in one update; it waits at least one clock step instead.
constexpr int kShortestRepeat = 1;

int Period(int interval, int loopCount) {
    const bool once = loopCount == 0 || loopCount == 1;
    return once ? interval : std::max(interval, kShortestRepeat);
}
}  // namespace

AsyncTaskBase::AsyncTaskBase(int curFlag, int interval, int loopCount, int sequence, AsyncTaskCB action,
                             const void* obj)
    : m_loopCount(loopCount),
      m_sequence(sequence),
      m_executeFlag(curFlag + Period(interval, loopCount)),
      m_interval(Period(interval, loopCount)),
      m_action(std::move(action)),
      m_belongObj(obj) {}

int AsyncTaskBase::CompareTo(const AsyncTaskBase& other) const {
    if (m_executeFlag < other.m_executeFlag) return 1;
    if (m_executeFlag == other.m_executeFlag) return 0;
    return -1;
}

void AsyncTaskBase::Execute() {
    if (m_action) m_action(m_sequence);
    if (m_loopCount > 0) --m_loopCount;
}

std::string AsyncTaskBase::ToString() const {
    return fmt::format("seq {} due {} every {} loops {}", m_sequence, m_executeFlag, m_interval, m_loopCount);
}

void AsyncTaskHeap::Update(int curTime) {
    while (AsyncTaskBase* top = getTop()) {
        if (curTime < top->m_executeFlag) return;
        // The task is out of the heap while its callback runs, so the callback cannot remove it by number.
        AsyncTaskBase task = std::move(*top);
        pop();
        task.Execute();
        if (task.IsLoop()) {
            task.UpdateExecuteFlag();
            push(std::move(task));
        }
    }
}

std::optional<AsyncTaskBase> AsyncTaskHeap::Remove(int sequence, bool bInvoke) {
    auto found = std::find_if(_dataArray.begin(), _dataArray.end(),
                              [sequence](const AsyncTaskBase& task) { return task.IsSequenceMatched(sequence); });
    if (found == _dataArray.end()) return std::nullopt;
    AsyncTaskBase task = *found;
    if (bInvoke) task.Execute();
    Delete(task);
    return task;
}

}  // namespace Qv::RDCenter
