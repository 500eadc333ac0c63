/*
 * Collects work from any thread in a locked queue and runs it in posting order on the draining
 * thread. The first drain marks its thread as the main one if none was marked before.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Faults.h"

namespace engine {
namespace {

std::mutex queueMutex;
std::vector<std::function<void()>> queue;
std::thread::id mainThread;
bool mainThreadKnown = false;

}  // namespace

void PostToMainThread(std::function<void()> work) {
    const std::lock_guard lock(queueMutex);
    queue.push_back(std::move(work));
}

void DrainMainThreadQueue() {
    if (!mainThreadKnown) MarkMainThread();
    std::vector<std::function<void()>> work;
    {
        const std::lock_guard lock(queueMutex);
        // The swap empties the queue under the lock, so items run without holding it and can post
        // more work without deadlock.
        work.swap(queue);
    }
    for (auto& item : work) Guarded("posted work", item);
}

bool IsMainThread() {
    return mainThreadKnown && std::this_thread::get_id() == mainThread;
}

void MarkMainThread() {
    mainThread = std::this_thread::get_id();
    mainThreadKnown = true;
}

}  // namespace engine
