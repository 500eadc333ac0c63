#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "content/assets/AssetLoaderUtil.h"
#include "engine/core/MainThread.h"
#include "framework/async/DefaultBaseAsyncOperation.h"
#include "framework/pool/ObjectPool.h"

/// A load through the asset front end's callback form, started at once or after a delay of real seconds. It has no
/// blocking wait.
class AddressableAsyncOperation final : public Qv::RDCenter::DefaultBaseAsyncOperation {
public:
    using AssetObject = Qv::RDCenter::AssetObject;

    static Qv::RDCenter::ObjectPool<AddressableAsyncOperation>& OperationPool() {
        return Qv::RDCenter::ObjectPool<AddressableAsyncOperation>::Instance();
    }

    /// Loads the asset of `path` (a short path, as for the front end) after `fakeDelay` seconds, or at once when
    /// that is 0 or less.
    template <class T>
    void Init(const std::string& path, float fakeDelay, int operationHandle);

    void Release() override;
    AssetObject GetResultAsObject() const override { return m_InternalOpDone ? m_InternalResult : AssetObject{}; }
    /// Logs that the operation must be waited for frame by frame, and answers null.
    AssetObject WaitResult() override;

protected:
    float doGetProgress() const override { return 0; }
    bool doIsDone() const override { return m_InternalOpDone; }
    bool doIsValid() const override { return true; }

private:
    template <class T>
    void StartLoad(std::weak_ptr<int> run);
    /// Checks the delay once per drain of the main thread's work until it has passed.
    template <class T>
    void Wait(std::weak_ptr<int> run, std::chrono::steady_clock::time_point start, float delay);
    void OnLoaded(AssetObject asset);

    AssetObject m_InternalResult;
    bool m_InternalOpDone = false;
    /// The running load; a new one for each, so that a released or reused operation ignores what comes late.
    std::shared_ptr<int> m_Run;
};

template <class T>
void AddressableAsyncOperation::Init(const std::string& path, float fakeDelay, int operationHandle) {
    InitBase(path, typeid(T), operationHandle);
    m_InternalOpDone = false;
    m_InternalResult = {};
    m_Run = std::make_shared<int>(operationHandle);
    if (fakeDelay > 0) {
        Wait<T>(m_Run, std::chrono::steady_clock::now(), fakeDelay);
    } else {
        StartLoad<T>(m_Run);
    }
}

template <class T>
void AddressableAsyncOperation::Wait(std::weak_ptr<int> run, std::chrono::steady_clock::time_point start, float delay) {
    if (run.expired()) return;
    if (std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count() >= delay) {
        StartLoad<T>(run);
        return;
    }
    engine::PostToMainThread([this, run, start, delay] { Wait<T>(run, start, delay); });
}

template <class T>
void AddressableAsyncOperation::StartLoad(std::weak_ptr<int> run) {
    if (run.expired()) return;
    // Whether it loaded is not asked: a failed load is done with no asset.
    AssetLoaderUtil::LoadAssetAsync<T>(
        AssetPath(),
        [this, run](std::shared_ptr<const T> asset, bool, const std::string&) {
            if (!run.expired()) OnLoaded(AssetObject::Of(std::move(asset)));
        },
        false);
}
