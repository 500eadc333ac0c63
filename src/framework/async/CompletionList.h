#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/async/IAsyncOperation.h"

namespace Qv::RDCenter {

/// The completion bookkeeping that every operation shares: handlers not yet run, the task, and the deferred
/// completion of a handler added late. Each load gets a new generation, so that a deferred step of an earlier load
/// of the same pooled operation does nothing.
class CompletionList {
public:
    IAsyncOperation::HandlerId Add(IAsyncOperation::Handler handler);
    void Remove(IAsyncOperation::HandlerId id);
    /// Runs the handlers present now, each once, over a list taken first: one added meanwhile waits for its own
    /// deferred step. Then offers the result to the task.
    void Fire(IAsyncOperation& operation, const AssetObject& result);
    /// Runs `fire` on a later drain of the main thread's work, if the load is still the same one then.
    void delayCallComplete(std::function<void()> fire);
    engine::Promise<AssetObject> Task(bool done, const AssetObject& result);
    /// Forgets handlers and task, and ends the current load's generation.
    void Clear();

private:
    std::vector<std::pair<IAsyncOperation::HandlerId, IAsyncOperation::Handler>> handlers_;
    std::optional<engine::Promise<AssetObject>> m_TaskCompleteSource;
    IAsyncOperation::HandlerId nextId_ = 1;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace Qv::RDCenter
