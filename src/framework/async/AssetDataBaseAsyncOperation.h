#pragma once

#include <chrono>
#include <memory>

#include "engine/core/Random.h"
#include "framework/async/DefaultBaseAsyncOperation.h"
#include "framework/pool/ObjectPool.h"

namespace Qv::RDCenter {

/// A load from the authoring tool's asset database, which the running game does not have: it completes after its
/// delay with no result and an error line.
class AssetDataBaseAsyncOperation final : public DefaultBaseAsyncOperation {
public:
    static ObjectPool<AssetDataBaseAsyncOperation>& OperationPool() {
        return ObjectPool<AssetDataBaseAsyncOperation>::Instance();
    }

    /// A negative delay completes inside this call.
    void Init(std::string path, std::type_index type, float fakeDelay, int operationHandle);

    AssetObject GetResultAsObject() const override { return {}; }
    AssetObject WaitResult() override { return {}; }
    void Release() override;

protected:
    float doGetProgress() const override { return m_InternalOp ? m_InternalProgress : 0.0f; }
    bool doIsDone() const override { return m_InternalOp && m_InternalOpDone; }
    bool doIsValid() const override { return m_InternalOp != nullptr; }

private:
    /// Checks the delay once per drain of the main thread's work until it has passed.
    void Step(std::weak_ptr<int> run, std::chrono::steady_clock::time_point start, float delay);
    void Complete();

    /// The running delay; a new one for each load, so that a released or reused operation's step ends.
    std::shared_ptr<int> m_InternalOp;
    float m_InternalProgress = 0;
    bool m_InternalOpDone = false;
};

/// An agent for the authoring tool's asset database; every load fails after a random delay of at most
/// `maxFakeDelay` seconds of real time.
class LoadAssetDataBaseAgent final : public ILoadAssetAsyncAgent {
public:
    static constexpr float kDefaultMaxDelay = 0.1f;

    explicit LoadAssetDataBaseAgent(float maxFakeDelay = kDefaultMaxDelay) : _maxFakeDelay(maxFakeDelay) {}

    using ILoadAssetAsyncAgent::LoadAssetAsync;
    IAsyncOperation* LoadAssetAsync(const std::string& path, std::type_index type) override;
    void ReleaseOperation(IAsyncOperation* op) override;

private:
    int _genOpHandle = 0;
    float _maxFakeDelay;
    engine::Random random_;
};

}  // namespace Qv::RDCenter
