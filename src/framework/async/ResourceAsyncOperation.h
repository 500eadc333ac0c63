#pragma once

#include <memory>

#include "framework/async/CompletionList.h"
#include "framework/async/IAsyncOperation.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/PoolHooks.h"

namespace Qv::RDCenter {

/// A built-in resource load that is running or has finished, as the engine reports it.
struct ResourceRequest {
    bool done = false;
    AssetObject asset;
    /// Told once when the request finishes; set by the operation that holds it.
    std::function<void(ResourceRequest&)> completed;

    /// Starts a load of the resource at `path` as `type`; it finishes on a later frame.
    static std::shared_ptr<ResourceRequest> Start(const std::string& path, std::type_index type);
};

/// A load from the built-in resources.
class ResourceAsyncOperation final : public IAsyncOperation, public IReleaseToPool {
public:
    static ObjectPool<ResourceAsyncOperation>& OperationPool() {
        return ObjectPool<ResourceAsyncOperation>::Instance();
    }

    void Init(std::string path, std::type_index type, std::shared_ptr<ResourceRequest> internalOp, int operationHandle);

    const std::string& AssetPath() const override { return m_Path; }
    int OperationHandle() const override { return m_OperationHandle; }
    AssetObject GetResultAsObject() const override;
    /// The asset when done; otherwise a blocking read of the same path, while the request goes on.
    AssetObject WaitResult() override;
    std::type_index ResultType() const override { return m_Type; }
    float Progress() const override { return m_InternalOp && m_InternalOp->done ? 1.0f : 0.0f; }
    bool IsDone() const override { return m_InternalOp && m_InternalOp->done; }
    bool IsValid() const override { return m_InternalOp && m_OperationHandle != 0; }
    HandlerId AddCompleted(Handler handler) override;
    void RemoveCompleted(HandlerId id) override { m_Complete.Remove(id); }
    engine::Promise<AssetObject> AsyncTask() override;
    void Release() override;
    void onReleaseToPool(IObjectPool* pool) override;

private:
    void onInternalOpCompleted(ResourceRequest& request);
    void fireCompleted();

    std::shared_ptr<ResourceRequest> m_InternalOp;
    int m_OperationHandle = 0;
    std::string m_Path;
    std::type_index m_Type = typeid(void);
    CompletionList m_Complete;
};

/// The default agent: loads from the built-in resources, numbering its operations from 1.
class LoadResourceAsyncAgent final : public ILoadAssetAsyncAgent {
public:
    using ILoadAssetAsyncAgent::LoadAssetAsync;
    IAsyncOperation* LoadAssetAsync(const std::string& path, std::type_index type) override;
    /// Takes back only its own kind of operation.
    void ReleaseOperation(IAsyncOperation* op) override;

private:
    int _genOpHandle = 0;
};

}  // namespace Qv::RDCenter
