/*
 * Schedules callbacks on a millisecond clock and a frame clock, each with its own heap of tasks
 * and its own map from owner to task numbers. Adding a task records it in both; removal by number
 * or by owner goes through the heap and then tidies the map. The clocks move only in Update.
 */
#include "framework/scheduler/TimerManager.h"

#include <algorithm>
#include <utility>

namespace Qv::RDCenter {

void TimerManager::Init() {
    m_timerTaskHeap = AsyncTaskHeap();
    m_frameTaskHeap = AsyncTaskHeap();
}

void TimerManager::Dispose() {
    m_timerSeqDic.clear();
    m_frameSeqDic.clear();
    m_timerTaskHeap.Clear();
    m_frameTaskHeap.Clear();
}

void TimerManager::Update(float deltaTime) {
    // Tasks run before the clocks move. With steps of 0.25 seconds, a 500 ms timer added at time 0
    // runs in the third update, when the clock reads 500.
    m_timerTaskHeap.Update(m_curTime);
    m_frameTaskHeap.Update(m_curFrame);
    m_curTime += static_cast<int>(deltaTime * 1000.0f);
    m_curFrame += 1;
}

int TimerManager::Add(AsyncTaskHeap& heap, OwnerMap& owners, int clock, int interval, int loop, AsyncTaskCB callback,
                      const void* obj) {
    // One counter serves both heaps, so a timer and a frame task never share a number. The first
    // number is 1.
    const int sequence = ++m_currentSequence;
    heap.push(AsyncTaskBase(clock, interval, loop, sequence, std::move(callback), obj));
    owners[obj].push_back(sequence);
    return sequence;
}

int TimerManager::AddTimer(int time, int loop, AsyncTaskCB onTimeUpHandler, const void* obj) {
    return Add(m_timerTaskHeap, m_timerSeqDic, m_curTime, time, loop, std::move(onTimeUpHandler), obj);
}

int TimerManager::AddFrameTask(int intervalFrame, int loop, AsyncTaskCB callback, const void* obj) {
    return Add(m_frameTaskHeap, m_frameSeqDic, m_curFrame, intervalFrame, loop, std::move(callback), obj);
}

void TimerManager::RemoveOne(AsyncTaskHeap& heap, OwnerMap& owners, int sequence, bool bInvoke) {
    // The removed task comes back with its owner, which leads straight to the list holding its
    // number.
    const auto removed = heap.Remove(sequence, bInvoke);
    if (!removed) return;
    auto owner = owners.find(removed->GetBelongObj());
    if (owner == owners.end()) return;
    auto& numbers = owner->second;
    auto at = std::find(numbers.begin(), numbers.end(), sequence);
    if (at != numbers.end()) numbers.erase(at);
}

void TimerManager::RemoveByOwner(AsyncTaskHeap& heap, OwnerMap& owners, const void* obj) {
    auto owner = owners.find(obj);
    // Passing false runs no callbacks here, so none can change this list during the loop.
    if (owner == owners.end()) return;
    // Numbers of tasks that ended by themselves are still listed; Remove finds nothing for them.
    for (int sequence : owner->second) heap.Remove(sequence, false);
    owners.erase(owner);
}

void TimerManager::RemoveTimer(int sequence, bool bInvoke) {
    RemoveOne(m_timerTaskHeap, m_timerSeqDic, sequence, bInvoke);
}
void TimerManager::RemoveFrameTask(int taskSeq, bool bInvoke) {
    RemoveOne(m_frameTaskHeap, m_frameSeqDic, taskSeq, bInvoke);
}
void TimerManager::RemoveTimersByClass(const void* obj) {
    RemoveByOwner(m_timerTaskHeap, m_timerSeqDic, obj);
}
void TimerManager::RemoveFrameTasksByObject(const void* obj) {
    RemoveByOwner(m_frameTaskHeap, m_frameSeqDic, obj);
}

// The clock and the number counter carry on, so later timers do not reuse old numbers.
void TimerManager::RemoveAllTimer() {
    m_timerSeqDic.clear();
    m_timerTaskHeap.Clear();
}

void TimerManager::RemoveAllAsyncTask() {
    m_frameSeqDic.clear();
    m_frameTaskHeap.Clear();
}

}  // namespace Qv::RDCenter
