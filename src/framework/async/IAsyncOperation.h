#pragma once

#include <any>
#include <exception>
#include <functional>
#include <string>
#include <typeindex>

#include "engine/core/Promise.h"
#include "framework/async/AssetObject.h"

namespace Qv::RDCenter {

class ILoadAssetAsyncAgent;

/// One load of an asset by path and type, whatever its source: progress, completion handlers and the result.
/// Operations are pooled and numbered by their agent from 1; 0 means no live load.
class IAsyncOperation {
public:
    using Handler = std::function<void(IAsyncOperation&)>;
    /// Names a handler, so that it can be removed.
    using HandlerId = int;

    virtual ~IAsyncOperation() = default;

    virtual const std::string& AssetPath() const = 0;
    /// Gives up the operation's state.
    virtual void Release() = 0;
    virtual int OperationHandle() const = 0;
    /// The loaded asset once done, else none.
    virtual AssetObject GetResultAsObject() const = 0;
    /// The result, blocking as far as the source allows.
    virtual AssetObject WaitResult() = 0;
    virtual std::type_index ResultType() const = 0;
    virtual float Progress() const = 0;
    /// Loads carry no error objects: a failed load is done with no result.
    std::exception_ptr OperationException() const { return nullptr; }
    virtual bool IsDone() const = 0;
    virtual bool IsValid() const = 0;
    /// A handler added to a finished operation runs on a later drain of the main thread's work, never inside the
    /// call.
    virtual HandlerId AddCompleted(Handler handler) = 0;
    virtual void RemoveCompleted(HandlerId id) = 0;
    /// Resolves with the result when the operation completes.
    virtual engine::Promise<AssetObject> AsyncTask() = 0;

    std::any UserData;
    ILoadAssetAsyncAgent* AsyncAgent = nullptr;

    template <class T>
    std::shared_ptr<const T> GetResult() const {
        return GetResultAsObject().template As<T>();
    }
    // As a routine waits on it: not done yet keeps it waiting.
    bool MoveNext() const { return !IsDone(); }
    AssetObject Current() const { return GetResultAsObject(); }
    void Reset() {}
};

/// Starts loads and takes finished operations back.
class ILoadAssetAsyncAgent {
public:
    virtual ~ILoadAssetAsyncAgent() = default;
    virtual IAsyncOperation* LoadAssetAsync(const std::string& path, std::type_index type) = 0;
    virtual void ReleaseOperation(IAsyncOperation* op) = 0;

    template <class T>
    IAsyncOperation* LoadAssetAsync(const std::string& path) {
        return LoadAssetAsync(path, typeid(T));
    }
};

}  // namespace Qv::RDCenter
