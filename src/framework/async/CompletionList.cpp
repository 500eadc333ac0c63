/*
 * Keeps handlers and an optional task until Fire hands them the outcome, and ties deferred calls
 * to the current load through a generation token that Clear replaces.
 */
#include "framework/async/CompletionList.h"

#include <algorithm>

#include "engine/core/MainThread.h"

namespace Qv::RDCenter {

IAsyncOperation::HandlerId CompletionList::Add(IAsyncOperation::Handler handler) {
    const IAsyncOperation::HandlerId id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void CompletionList::Remove(IAsyncOperation::HandlerId id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void CompletionList::Fire(IAsyncOperation& operation, const AssetObject& result) {
    // Handlers may add or remove entries while this loop runs, so it walks a local list; Remove no
    // longer stops a handler already taken.
    auto taken = std::move(handlers_);
    handlers_.clear();
    for (auto& [id, handler] : taken) handler(operation);
    if (m_TaskCompleteSource) m_TaskCompleteSource->Resolve(result);
}

void CompletionList::delayCallComplete(std::function<void()> fire) {
    // The step holds the generation of this load only weakly: a release ends it, and the step then does nothing.
    engine::PostToMainThread([load = std::weak_ptr<int>(generation_), fire = std::move(fire)] {
        if (!load.expired()) fire();
    });
}

engine::Promise<AssetObject> CompletionList::Task(bool done, const AssetObject& result) {
    if (!m_TaskCompleteSource) {
        m_TaskCompleteSource.emplace();
        // Fire may have run before the task existed, so a finished load resolves it here.
        if (done) m_TaskCompleteSource->Resolve(result);
    }
    return *m_TaskCompleteSource;
}

void CompletionList::Clear() {
    handlers_.clear();
    m_TaskCompleteSource.reset();
    // Dropping the old token expires the weak pointers held by steps still queued.
    generation_ = std::make_shared<int>(0);
}

}  // namespace Qv::RDCenter
