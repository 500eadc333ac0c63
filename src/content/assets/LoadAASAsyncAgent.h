#pragma once

#include <functional>
#include <map>
#include <typeindex>

#include "content/assets/AAS.h"
#include "framework/async/CompletionList.h"
#include "framework/async/IAsyncOperation.h"
#include "framework/base/GenericMethodCache1.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/PoolHooks.h"

/// A load through the asset system, as the window system's pools see it.
class AASAsyncOperation final : public Qv::RDCenter::IAsyncOperation, public Qv::RDCenter::IReleaseToPool {
public:
    using AssetObject = Qv::RDCenter::AssetObject;

    static Qv::RDCenter::ObjectPool<AASAsyncOperation>& OperationPool() {
        return Qv::RDCenter::ObjectPool<AASAsyncOperation>::Instance();
    }

    /// Binds the operation to the asset system's load. A load that did not start is logged and counts as done
    /// with no result, so that its handlers still run.
    void Init(int operationHandle);

    const std::string& AssetPath() const override { return m_Path; }
    int OperationHandle() const override { return m_OperationHandle; }
    AssetObject GetResultAsObject() const override;
    AssetObject WaitResult() override;
    std::type_index ResultType() const override { return m_Type; }
    float Progress() const override;
    bool IsDone() const override;
    bool IsValid() const override;
    HandlerId AddCompleted(Handler handler) override;
    void RemoveCompleted(HandlerId id) override { m_Complete.Remove(id); }
    engine::Promise<AssetObject> AsyncTask() override;
    /// Releases the asset system's handle too; the agent puts the operation back in its pool.
    void Release() override;
    void onReleaseToPool(Qv::RDCenter::IObjectPool* pool) override;

private:
    Qv::RDCenter::AASystem::LoaderDataBase* Record() const;
    void onInternalOpCompleted(int handle);
    void fireCompleted();

    int m_OperationHandle = 0;
    std::string m_Path;
    std::type_index m_Type = typeid(void);
    bool m_NeverStarted = false;
    Qv::RDCenter::CompletionList m_Complete;
};

/// The window system's load agent over the asset system: a view path becomes a local asset address, with the
/// template extension when it has none.
class LoadAASAsyncAgent final : public Qv::RDCenter::ILoadAssetAsyncAgent {
public:
    using ILoadAssetAsyncAgent::LoadAssetAsync;

    template <class T>
    Qv::RDCenter::IAsyncOperation* LoadAssetAsyncOf(const std::string& path);
    /// Null, with an error line, for a type that cannot be loaded.
    Qv::RDCenter::IAsyncOperation* LoadAssetAsync(const std::string& path, std::type_index type) override;
    void ReleaseOperation(Qv::RDCenter::IAsyncOperation* op) override;
    /// Forgets the typed loads found so far; each is found again on its next use.
    static void ClearMethodInfoCache();

private:
    /// The typed load for each loadable type, found by the type at run time and remembered.
    static Qv::RDCenter::GenericMethodCache1& MethodCache();
    static std::string AddressOf(const std::string& path);
};

template <class T>
Qv::RDCenter::IAsyncOperation* LoadAASAsyncAgent::LoadAssetAsyncOf(const std::string& path) {
    const int handle = Qv::RDCenter::AASystem::AAS::LoadAssetAsync<T>(AddressOf(path));
    AASAsyncOperation* operation = AASAsyncOperation::OperationPool().GetObject();
    operation->Init(handle);
    return operation;
}
