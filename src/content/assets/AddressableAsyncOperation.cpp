/*
 * Ends or drops a callback-driven load; resetting the run token makes a pending delay or late
 * asset callback return without touching an operation already reused.
 */
#include "content/assets/AddressableAsyncOperation.h"

#include "engine/core/Log.h"

void AddressableAsyncOperation::Release() {
    DefaultBaseAsyncOperation::Release();
    m_Run.reset();
    m_InternalResult = {};
    m_InternalOpDone = false;
}

Qv::RDCenter::AssetObject AddressableAsyncOperation::WaitResult() {
    engine::LogError("[AAS] need Update");
    return {};
}

void AddressableAsyncOperation::OnLoaded(AssetObject asset) {
    m_InternalResult = std::move(asset);
    m_InternalOpDone = true;
    onInternalOpCompleted();
}
