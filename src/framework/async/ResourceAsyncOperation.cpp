/*
 * Loads built-in resources through a request that reads on a posted main-thread step and then
 * calls back the operation holding it. The operation passes that completion to its CompletionList,
 * which runs the handlers and resolves the task. Releasing the operation detaches the callback and
 * drops the request, so a read still queued is skipped once no other owner is left.
 */
#include "framework/async/ResourceAsyncOperation.h"

#include "engine/core/MainThread.h"
#include "framework/async/ResourceReaders.h"

namespace Qv::RDCenter {

std::shared_ptr<ResourceRequest> ResourceRequest::Start(const std::string& path, std::type_index type) {
    auto request = std::make_shared<ResourceRequest>();
    // The engine's resource loads finish on a later frame; a missing resource finishes without an asset.
    engine::PostToMainThread([weak = std::weak_ptr<ResourceRequest>(request), path, type] {
        // Locking keeps the request alive through the read and the callback; it yields null when
        // the last owner let go before this step.
        const auto live = weak.lock();
        if (!live || live->done) return;
        live->asset = ResourceReaders::ReadNow(path, type);
        // Set after the asset and before the callback, because GetResultAsObject returns the asset
        // only once done is true.
        live->done = true;
        if (live->completed) live->completed(*live);
    });
    return request;
}

void ResourceAsyncOperation::Init(std::string path, std::type_index type, std::shared_ptr<ResourceRequest> internalOp,
                                  int operationHandle) {
    m_Path = std::move(path);
    m_Type = type;
    m_InternalOp = std::move(internalOp);
    // Only the request this operation holds may complete it, so a late one of an earlier load does nothing.
    if (m_InternalOp) {
        // The callback captures a plain pointer to the request, since a shared one stored inside
        // the request would keep it alive for ever.
        m_InternalOp->completed = [this, held = m_InternalOp.get()](ResourceRequest& request) {
            if (&request == held && m_InternalOp.get() == held) onInternalOpCompleted(request);
        };
    }
    m_OperationHandle = operationHandle;
}

AssetObject ResourceAsyncOperation::GetResultAsObject() const {
    return m_InternalOp && m_InternalOp->done ? m_InternalOp->asset : AssetObject{};
}

AssetObject ResourceAsyncOperation::WaitResult() {
    if (!m_InternalOp) return {};
    if (m_InternalOp->done) return m_InternalOp->asset;
    // The asset read here is not stored: IsDone stays false, a second call reads again, and
    // handlers still wait for the request.
    return ResourceReaders::ReadNow(m_Path, m_Type);
}

IAsyncOperation::HandlerId ResourceAsyncOperation::AddCompleted(Handler handler) {
    const HandlerId id = m_Complete.Add(std::move(handler));
    // The request calls back just once, so a handler added after that needs its own deferred Fire.
    if (IsDone()) m_Complete.delayCallComplete([this] { fireCompleted(); });
    return id;
}

engine::Promise<AssetObject> ResourceAsyncOperation::AsyncTask() {
    return m_Complete.Task(IsDone(), GetResultAsObject());
}

void ResourceAsyncOperation::onInternalOpCompleted(ResourceRequest& request) {
    // Release empties the path and drops the request, so either test stops a completion for a load
    // already given up.
    if (m_Path.empty() || &request != m_InternalOp.get()) return;
    fireCompleted();
}

void ResourceAsyncOperation::fireCompleted() {
    m_Complete.Fire(*this, GetResultAsObject());
}

void ResourceAsyncOperation::Release() {
    m_Complete.Clear();
    if (m_InternalOp) {
        // The callback holds a raw pointer to this operation, so it is removed in case another
        // owner keeps the request alive.
        m_InternalOp->completed = nullptr;
        m_InternalOp.reset();
    }
    m_OperationHandle = 0;
    m_Path.clear();
    m_Type = typeid(void);
    UserData.reset();
    AsyncAgent = nullptr;
}

void ResourceAsyncOperation::onReleaseToPool(IObjectPool*) {
    Release();
}

IAsyncOperation* LoadResourceAsyncAgent::LoadAssetAsync(const std::string& path, std::type_index type) {
    // Start only queues the read, which leaves Init time to set the callback before the request
    // can finish.
    std::shared_ptr<ResourceRequest> request = ResourceRequest::Start(path, type);
    ResourceAsyncOperation* operation = ResourceAsyncOperation::OperationPool().GetObject();
    // Incrementing first makes the first handle 1, as IsValid treats 0 as no live load.
    operation->Init(path, type, std::move(request), ++_genOpHandle);
    return operation;
}

void LoadResourceAsyncAgent::ReleaseOperation(IAsyncOperation* op) {
    // The cast gives null for a null pointer or another agent's operation, and both are then
    // ignored.
    if (auto* own = dynamic_cast<ResourceAsyncOperation*>(op))
        ResourceAsyncOperation::OperationPool().ReleaseObject(own);
}

}  // namespace Qv::RDCenter
