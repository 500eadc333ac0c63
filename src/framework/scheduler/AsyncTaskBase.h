#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/scheduler/HydraHeap.h"

namespace Qv::RDCenter {

/// One task of the heap scheduler: due at a clock value, repeated a number of times, owned by an object.
class AsyncTaskBase {
public:
    using AsyncTaskCB = std::function<void(int sequence)>;

    AsyncTaskBase(int curFlag, int interval, int loopCount, int sequence, AsyncTaskCB action, const void* obj);

    /// 1 when this task is due earlier than `other`, so that the earliest task is the heap's top.
    int CompareTo(const AsyncTaskBase& other) const;
    bool FindTo(const AsyncTaskBase& other) const { return m_sequence == other.m_sequence; }

    void Execute();
    void UpdateExecuteFlag() { m_executeFlag += m_interval; }
    bool IsLoop() const { return m_loopCount != 0; }
    int GetExecuteFlag() const { return m_executeFlag; }
    int GetSequence() const { return m_sequence; }
    const void* GetBelongObj() const { return m_belongObj; }
    bool IsSequenceMatched(int sequence) const { return m_sequence == sequence; }
    std::string ToString() const;

    /// 0 or 1: once; above 1: that many times; negative: without end.
    int m_loopCount;
    int m_sequence;
    int m_executeFlag;
    int m_interval;
    AsyncTaskCB m_action;
    const void* m_belongObj;
};

/// The scheduler's heap of tasks, earliest due on top.
class AsyncTaskHeap : public HydraHeap<AsyncTaskBase> {
public:
    /// Runs every task due at `curTime`; a repeating task runs once for every period it has fallen behind.
    void Update(int curTime);
    /// Takes out the task with that number, running its callback once more first when `bInvoke`.
    std::optional<AsyncTaskBase> Remove(int sequence, bool bInvoke);
    void Clear() { HydraHeap::Clear(); }
};

}  // namespace Qv::RDCenter
