#pragma once

#include <unordered_map>
#include <vector>

#include "framework/base/Singleton.h"
#include "framework/scheduler/AsyncTaskBase.h"

namespace Qv::RDCenter {

/// A scheduler on two clocks that its caller advances: callbacks after milliseconds or after frames, each task
/// belonging to an owner by which all its tasks can be removed at once.
class TimerManager : public Singleton<TimerManager> {
public:
    using AsyncTaskCB = AsyncTaskBase::AsyncTaskCB;

    void Init() override;
    void Dispose() override;

    /// Runs what is due now, then moves the millisecond clock on by `deltaTime` seconds and the frame clock by one.
    void Update(float deltaTime);

    /// Returns the task's number; a repeating task waits at least one millisecond between runs.
    int AddTimer(int time, int loop, AsyncTaskCB onTimeUpHandler, const void* obj);
    int AddFrameTask(int intervalFrame, int loop, AsyncTaskCB callback, const void* obj);
    void RemoveTimer(int sequence, bool bInvoke);
    void RemoveFrameTask(int taskSeq, bool bInvoke);
    void RemoveTimersByClass(const void* obj);
    void RemoveFrameTasksByObject(const void* obj);
    void RemoveAllTimer();
    void RemoveAllAsyncTask();

    int CurrentTime() const { return m_curTime; }
    int CurrentFrame() const { return m_curFrame; }
    const AsyncTaskHeap& TimerHeap() const { return m_timerTaskHeap; }
    const AsyncTaskHeap& FrameHeap() const { return m_frameTaskHeap; }

private:
    using OwnerMap = std::unordered_map<const void*, std::vector<int>>;

    int Add(AsyncTaskHeap& heap, OwnerMap& owners, int clock, int interval, int loop, AsyncTaskCB callback,
            const void* obj);
    static void RemoveOne(AsyncTaskHeap& heap, OwnerMap& owners, int sequence, bool bInvoke);
    static void RemoveByOwner(AsyncTaskHeap& heap, OwnerMap& owners, const void* obj);

    AsyncTaskHeap m_timerTaskHeap;
    AsyncTaskHeap m_frameTaskHeap;
    OwnerMap m_timerSeqDic;
    OwnerMap m_frameSeqDic;
    int m_currentSequence = 0;
    int m_curTime = 0;
    int m_curFrame = 0;
};

}  // namespace Qv::RDCenter
