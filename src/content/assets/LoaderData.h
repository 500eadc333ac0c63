#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "content/assets/PackageOperation.h"

namespace Qv::RDCenter::AASystem {

/// The load record of one live handle: its package operation, the caller's callbacks and the result, filled once.
class LoaderDataBase {
public:
    using TypelessCallback = std::function<void(int handle, std::shared_ptr<const void> result)>;

    virtual ~LoaderDataBase() = default;

    int handleID() const { return _handle; }
    /// Absent while the record is idle in its cache.
    const std::optional<std::string>& path() const { return _path; }
    bool hasOnCompleted() const { return _onCompleted; }
    std::type_index type() const { return _type; }
    int internalID() const { return _internalID; }
    void setInternalID(int id) { _internalID = id; }
    bool isInstance() const { return _bInstance; }

    void SetCallbackTypeless(TypelessCallback callback);
    void InitData(int handle, std::string path, std::type_index type, bool isInstance);
    /// The completion from the package, once; a second one is refused with a log line.
    void OnComplete();
    void ReleaseData();

    /// The completion delivery itself: fills the result when it is not, then calls the callbacks.
    virtual void doOnComplete() = 0;
    virtual std::shared_ptr<const void> GetResultObject() const = 0;
    /// Blocks for the operation when needed.
    virtual std::shared_ptr<const void> WaitResultObject() = 0;
    virtual bool IsLoadDone() const = 0;
    virtual bool IsLoadValid() const = 0;
    virtual bool IsLoadSuccess() const = 0;
    virtual bool IsLoading() const = 0;
    virtual float GetLoadProgress() const = 0;

protected:
    LoaderDataBase() = default;
    virtual void doReleaseData() = 0;
    void CallTypeless(const std::shared_ptr<const void>& result);

private:
    int _handle = 0;
    std::optional<std::string> _path;
    bool _onCompleted = false;
    std::type_index _type = typeid(void);
    int _internalID = 0;
    TypelessCallback _callback_typeless_completed;
    bool _bInstance = false;
};

/// The record of a load of assets of type T; results are shared and null when empty.
template <class T>
class LoaderData : public LoaderDataBase {
public:
    using Callback = std::function<void(int handle, std::shared_ptr<const T> result)>;

    ~LoaderData() override {
        if (request) request->Unsubscribe(subscription);
    }

    const std::shared_ptr<const T>& result() const { return _completeResult; }
    const std::shared_ptr<PackageOperation>& Request() const { return request; }

    /// Binds the operation and subscribes the record's completion to it.
    void SetRequest(std::shared_ptr<PackageOperation> operation);
    /// A callback set after the completion has run is served by the asset system's next tick.
    void SetCallback(Callback callback);

    /// The package's completion notification of the bound operation; one of an operation the record no longer
    /// holds is ignored, so that a record reused for another load is not completed by its earlier one.
    void on_handle_completed(PackageOperation& operation) {
        if (request.get() == &operation) OnComplete();
    }

    void doOnComplete() override;
    std::shared_ptr<const void> GetResultObject() const override { return _completeResult; }
    std::shared_ptr<const void> WaitResultObject() override;
    bool IsLoadDone() const override { return request && request->IsDone(); }
    bool IsLoadValid() const override { return request != nullptr; }
    bool IsLoadSuccess() const override {
        return request && request->GetStatus() == PackageOperation::Status::Succeeded;
    }
    bool IsLoading() const override { return request && request->GetStatus() == PackageOperation::Status::None; }
    float GetLoadProgress() const override { return request ? request->PercentComplete() : 0.0f; }

protected:
    void doFillResult();
    void doReleaseData() override;
    void CallTyped() {
        if (_callback_completed) _callback_completed(handleID(), _completeResult);
    }

    Callback _callback_completed;
    std::shared_ptr<PackageOperation> request;
    int subscription = 0;
    std::shared_ptr<const T> _completeResult;
    bool _resultFilled = false;
};

/// Asks the asset system for a late completion of a record; defined with the system.
void RequestDelayComplete(int handle);

template <class T>
void LoaderData<T>::SetRequest(std::shared_ptr<PackageOperation> operation) {
    if (operation == request) return;
    if (request) {
        request->Unsubscribe(subscription);
        request.reset();
    }
    if (!operation) return;
    request = std::move(operation);
    subscription = request->Subscribe([this](PackageOperation& finished) { on_handle_completed(finished); });
}

template <class T>
void LoaderData<T>::SetCallback(Callback callback) {
    _callback_completed = std::move(callback);
    if (_callback_completed && hasOnCompleted()) RequestDelayComplete(handleID());
}

template <class T>
void LoaderData<T>::doOnComplete() {
    if (!_resultFilled) doFillResult();
    CallTyped();
    CallTypeless(_completeResult);
}

template <class T>
void LoaderData<T>::doFillResult() {
    _completeResult = request ? std::static_pointer_cast<const T>(request->Result()) : nullptr;
    _resultFilled = true;
}

template <class T>
std::shared_ptr<const void> LoaderData<T>::WaitResultObject() {
    if (!_resultFilled && request) {
        request->WaitForCompletion();
        if (!_resultFilled && request->IsDone()) doFillResult();
    }
    return GetResultObject();
}

template <class T>
void LoaderData<T>::doReleaseData() {
    if (request) request->Unsubscribe(subscription);
    // An instantiation's tree goes with its handle.
    if (request && isInstance()) request->ReleaseInstance();
    _completeResult.reset();
    _resultFilled = false;
    _callback_completed = nullptr;
    request.reset();
}

/// Hands out and takes back the records of one asset type, oldest idle record first.
class DataCacheBase {
public:
    virtual ~DataCacheBase() = default;
    virtual int GetCacheSize() const = 0;
    virtual void ClearCache() = 0;
    virtual void ReturnDataToCache(int id) = 0;
};

template <class Record>
class LoaderDataCache : public DataCacheBase {
public:
    explicit LoaderDataCache(std::type_index type) : type_(type) {}

    static constexpr int kDefaultCapacity = 32;

    int GetCacheSize() const override { return static_cast<int>(_queue.size()); }
    void ClearCache() override {
        _spawned.clear();
        _queue.clear();
    }
    /// Starts the cache afresh, empty, with room for `capacity` handed-out records. Every record it handed out
    /// goes with it, so the asset system calls it only while it holds none of them.
    void InitLoaderDataCache(int capacity) {
        _spawned = decltype(_spawned)();
        _spawned.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
        _queue = decltype(_queue)();
        _prepared = true;
    }
    /// A record for the handle, or null for an empty address.
    Record* NewLoaderData(int handleID, const std::string& opPath, bool isInstance) {
        if (opPath.empty()) return nullptr;
        if (!_prepared) InitLoaderDataCache(kDefaultCapacity);
        std::unique_ptr<Record> record;
        if (_queue.empty()) {
            record = std::make_unique<Record>();
        } else {
            record = std::move(_queue.front());
            _queue.pop_front();
        }
        record->InitData(handleID, opPath, type_, isInstance);
        Record* issued = record.get();
        _spawned[handleID] = std::move(record);
        return issued;
    }
    void ReturnDataToCache(int id) override {
        const auto found = _spawned.find(id);
        if (found == _spawned.end()) return;
        _queue.push_back(std::move(found->second));
        _spawned.erase(found);
    }

private:
    std::type_index type_;
    std::unordered_map<int, std::unique_ptr<Record>> _spawned;
    std::deque<std::unique_ptr<Record>> _queue;
    bool _prepared = false;
};

}  // namespace Qv::RDCenter::AASystem
