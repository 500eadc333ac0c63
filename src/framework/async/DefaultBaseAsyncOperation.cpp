/*
 * Holds the state common to pooled loads and routes both the subclass's completion and late
 * handlers through one Fire call.
 */
#include "framework/async/DefaultBaseAsyncOperation.h"

namespace Qv::RDCenter {

void DefaultBaseAsyncOperation::InitBase(std::string path, std::type_index type, int operationHandle) {
    m_Path = std::move(path);
    m_Type = type;
    m_OperationHandle = operationHandle;
}

IAsyncOperation::HandlerId DefaultBaseAsyncOperation::AddCompleted(Handler handler) {
    const HandlerId id = m_Complete.Add(std::move(handler));
    // Two handlers added late post two steps; the first runs both and the second finds the list
    // empty, so neither runs twice.
    if (doIsDone()) m_Complete.delayCallComplete([this] { onInternalOpCompleted(); });
    return id;
}

void DefaultBaseAsyncOperation::onInternalOpCompleted() {
    m_Complete.Fire(*this, GetResultAsObject());
}

void DefaultBaseAsyncOperation::Release() {
    m_OperationHandle = 0;
    m_Path.clear();
    m_Type = typeid(void);
    UserData.reset();
    AsyncAgent = nullptr;
    m_Complete.Clear();
}

void DefaultBaseAsyncOperation::onReleaseToPool(IObjectPool*) {
    Release();
}

}  // namespace Qv::RDCenter
