/*
 * Plays out a load that ends without an asset: Init either completes at once or posts Step, which
 * reposts itself on the main thread until the delay has passed and then calls Complete. The
 * m_InternalOp token ties these steps to one load, and Release ends them by dropping it. The agent
 * takes operations from the pool and returns them there.
 */
#include "framework/async/AssetDataBaseAsyncOperation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Qv::RDCenter {

void AssetDataBaseAsyncOperation::Init(std::string path, std::type_index type, float fakeDelay, int operationHandle) {
    InitBase(std::move(path), type, operationHandle);
    m_InternalProgress = 0;
    m_InternalOpDone = false;
    m_InternalOp = std::make_shared<int>(operationHandle);
    if (fakeDelay < 0) {
        Complete();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    engine::PostToMainThread(
        [this, run = std::weak_ptr<int>(m_InternalOp), start, fakeDelay] { Step(run, start, fakeDelay); });
}

void AssetDataBaseAsyncOperation::Step(std::weak_ptr<int> run, std::chrono::steady_clock::time_point start,
                                       float delay) {
    // Checked before any member is touched, as the operation may by now be released or running
    // another load.
    if (run.expired()) return;
    const float elapsed = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    // A delay of 0 skips the division; 0.05 s into a 0.1 s delay gives 0.5.
    m_InternalProgress = delay > 0 ? std::min(elapsed / delay, 1.0f) : 1.0f;
    if (elapsed >= delay) {
        Complete();
        return;
    }
    engine::PostToMainThread([this, run, start, delay] { Step(run, start, delay); });
}

void AssetDataBaseAsyncOperation::Complete() {
    m_InternalProgress = 1;
    // Set before the handlers run, so that they see IsDone as true.
    m_InternalOpDone = true;
    engine::LogError("AssetDatabase is supported ONLY in EDITOR. Load {} Failed.", AssetPath());
    onInternalOpCompleted();
}

void AssetDataBaseAsyncOperation::Release() {
    DefaultBaseAsyncOperation::Release();
    m_InternalOp.reset();
    m_InternalProgress = 0;
    m_InternalOpDone = false;
}

IAsyncOperation* LoadAssetDataBaseAgent::LoadAssetAsync(const std::string& path, std::type_index type) {
    AssetDataBaseAsyncOperation* operation = AssetDataBaseAsyncOperation::OperationPool().GetObject();
    // Without a positive maximum the value passes through: 0 completes on the first posted step, a
    // negative one inside Init.
    const float delay = _maxFakeDelay > 0 ? random_.Range(0.0f, _maxFakeDelay) : _maxFakeDelay;
    operation->Init(path, type, delay, ++_genOpHandle);
    return operation;
}

void LoadAssetDataBaseAgent::ReleaseOperation(IAsyncOperation* op) {
    if (auto* own = dynamic_cast<AssetDataBaseAsyncOperation*>(op)) {
        AssetDataBaseAsyncOperation::OperationPool().ReleaseObject(own);
    }
}

}  // namespace Qv::RDCenter
