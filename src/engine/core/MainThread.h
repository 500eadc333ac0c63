#pragma once

#include <functional>

namespace engine {

/// Queues work for the main thread. Any thread may call it; the frame drains the queue once, after input, so network
/// and device answers arrive at a fixed point of the frame. Work posted while draining waits for the next frame.
void PostToMainThread(std::function<void()> work);

/// Runs what was posted before this call. Called by the frame; tests may call it too. Exceptions become faults.
void DrainMainThreadQueue();

/// True on the thread that first drained the queue (or started the engine).
bool IsMainThread();
void MarkMainThread();

}  // namespace engine
