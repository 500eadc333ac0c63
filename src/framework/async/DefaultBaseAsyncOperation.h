#pragma once

#include "framework/async/CompletionList.h"
#include "framework/async/IAsyncOperation.h"
#include "framework/pool/PoolHooks.h"

namespace Qv::RDCenter {

/// The poolable base of load operations: keeps path, type, handle, handlers and task, and leaves the loading to the
/// subclass, which calls `onInternalOpCompleted` when its load has finished.
class DefaultBaseAsyncOperation : public IAsyncOperation, public IReleaseToPool {
public:
    void InitBase(std::string path, std::type_index type, int operationHandle);

    const std::string& AssetPath() const override { return m_Path; }
    int OperationHandle() const override { return m_OperationHandle; }
    std::type_index ResultType() const override { return m_Type; }
    float Progress() const override { return doGetProgress(); }
    bool IsDone() const override { return doIsDone(); }
    bool IsValid() const override { return doIsValid() && m_OperationHandle != 0; }
    HandlerId AddCompleted(Handler handler) override;
    void RemoveCompleted(HandlerId id) override { m_Complete.Remove(id); }
    engine::Promise<AssetObject> AsyncTask() override { return m_Complete.Task(doIsDone(), GetResultAsObject()); }
    /// Handle 0, and path, type, user data, agent, handlers and task cleared.
    void Release() override;
    void onReleaseToPool(IObjectPool* pool) override;

protected:
    virtual float doGetProgress() const = 0;
    virtual bool doIsDone() const = 0;
    virtual bool doIsValid() const = 0;
    /// Runs the handlers present once, then offers the result to the task.
    virtual void onInternalOpCompleted();

private:
    int m_OperationHandle = 0;
    std::string m_Path;
    std::type_index m_Type = typeid(void);
    CompletionList m_Complete;
};

}  // namespace Qv::RDCenter
