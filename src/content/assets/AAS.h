#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "content/assets/AASSetting.h"
#include "content/assets/ContentAddress.h"
#include "content/assets/LoaderData.h"
#include "content/assets/SceneLoaderData.h"
#include "engine/core/MainThread.h"
#include "engine/core/Promise.h"
#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"

namespace Qv::RDCenter::AASystem {

/// Loads assets and scenes by address under integer handles, one record per live handle, and releases everything a
/// handle holds when it is released. 0 names nothing and is never issued.
class AAS {
public:
    static constexpr int InvalidHandle = 0;
    using SceneCallback = LoaderData<SceneInstance>::Callback;

    /// Starts a load of `T` at `address`; 0 when it cannot start. The callback is called once, on a later frame,
    /// with a null result when the load failed.
    template <class T>
    static int LoadAssetAsync(const std::string& address, typename LoaderData<T>::Callback callback = {});
    /// Starts a load and waits for it; `result` is the asset or null. The caller releases the handle.
    template <class T>
    static int LoadAssetSync(const std::string& address, std::shared_ptr<const T>& result);

    /// Starts building the template at `address` ("Assets/ABAsset/templates/NAME.json"); 0 when it cannot start.
    /// The callback gets the new tree, or a dead handle when it failed. Releasing the handle destroys the tree.
    static int InstantiateAsync(const std::string& address, const InstantiationParameters& parameters,
                                LoaderData<SceneObject>::Callback callback = {});
    static int InstantiateAsync(const std::string& address, LoaderData<SceneObject>::Callback callback = {}) {
        return InstantiateAsync(address, defaultInstanceParameters, std::move(callback));
    }
    /// Builds the tree now; `instance` is it, or a dead handle. The caller releases the handle.
    static int InstantiateSync(const std::string& address, const InstantiationParameters& parameters,
                               SceneObject& instance);
    static int InstantiateSync(const std::string& address, SceneObject& instance) {
        return InstantiateSync(address, defaultInstanceParameters, instance);
    }
    /// Releases the handle that built `instance`; false for a tree not built here.
    static bool ReleaseInstance(const SceneObject& instance);
    /// The same; a released instance's variable becomes a dead handle.
    static bool ReleaseInstanceAndClear(SceneObject& instance);
    static inline const InstantiationParameters defaultInstanceParameters{};

    /// The priority every scene load is given: loads asked for in one frame are built highest first.
    static inline int loadScenePriority = 100;
    static int LoadSingleSceneAsync(const std::string& address, SceneCallback callback, bool activateOnLoad);
    static int LoadAdditiveSceneAsync(const std::string& address, SceneCallback callback, bool activateOnLoad);
    /// Activates a scene loaded without activation: now when it has loaded, else when its load completes. A handle
    /// that is not a scene load does nothing.
    static void ActivateOnLoadScene(int loadHandle);
    /// Unloads the scene that a scene load brought, under a handle of its own; 0 for a handle that is not a scene
    /// load, or one whose scene has not loaded. The load's handle stays live.
    static int UnloadSceneAsync(int loadHandle, SceneCallback callback = {});

    /// Raised with each handle that is being released, after it has left the table and before its asset goes.
    static engine::Signal<int>& eHandleWillRelease();
    using PathTransform = std::function<std::string(const ResourceLocation&)>;
    /// The function that turns a location into the content path read in its place; none keeps the path.
    static const PathTransform& PathTransformFunc() { return ContentAddress::pathTransform; }
    static void SetPathTransformFunc(PathTransform transform) { ContentAddress::pathTransform = std::move(transform); }

    /// False when the handle is not live.
    static bool ReleaseHandle(int handleID);
    /// The same; a released handle's variable becomes 0.
    static bool ReleaseHandleAndClear(int& handleID);

    static bool IsAnyLoading();
    static LoaderDataBase* GetLoaderDataBase(int handleID);
    template <class T>
    static LoaderData<T>* GetLoaderData(int handleID) {
        return dynamic_cast<LoaderData<T>*>(GetLoaderDataBase(handleID));
    }
    /// Blocks until the load is done; null for a handle that is not live.
    static std::shared_ptr<const void> WaitLoadedResultSync(int handle);
    template <class T>
    static std::shared_ptr<const T> WaitLoadedResultSync(int handle) {
        LoaderData<T>* record = GetLoaderData<T>(handle);
        if (!record || !record->IsLoadValid()) return nullptr;
        record->WaitResultObject();
        return record->result();
    }
    /// Settles on the main thread once the load is done: with the result when it loaded and the handle was not
    /// released meanwhile, else with null. A handle that is not live settles with null at once.
    template <class T>
    static engine::Promise<std::shared_ptr<const T>> WaitLoadedResultAsync(int handle);

    /// Queues a late completion for the next tick.
    static void AddDelayCompleteHandle(int handleID);
    /// The per-frame tick: serves the late completions queued before it began.
    static void OnUpdate();
    /// Empties the system, listens for scene unloads and starts the tick. Called once the first scene has loaded.
    static void InitEnterPlay();

    static void LogInfo(std::string_view message);
    static void LogError(std::string_view message);

    // Downloadable-content settings: a local copy among the shipped content, a remote copy in the data folder.
    /// The folders the settings live in: the shipped content and the player's data. Set by the program at start.
    static void SetSettingFolders(std::filesystem::path streamingAssets, std::filesystem::path persistentData);
    /// The authorities to trust when probing content roots; the system's when empty.
    static void SetSettingTrust(std::filesystem::path caFile);
    static std::string relativePathSetting();
    static std::string pathLocalSetting();
    static std::string pathRemoteSetting();
    static std::shared_ptr<AASSetting> localSetting();
    static std::shared_ptr<AASSetting> remoteSetting();
    static std::string remoteCDNRoot();
    static void remoteCDNRoot(std::string root);
    static std::string remoteRelativeFolder();
    static void remoteRelativeFolder(std::string folder);
    /// Probes the content roots of the local settings, each within `requestTimeOut` seconds, and keeps the
    /// settings of the first that answers with settings that parse. Never rejects for a missing server or file.
    static engine::Promise<void> InitSettingAsync(float requestTimeOut);
    static void DeleteRemoteSettingCacheFile();
    /// Forgets the cached records and the chosen root.
    static void ForgetSettings();

private:
    friend class AASManager;
    static int NextHandleID();
    template <class T>
    static LoaderDataCache<LoaderData<T>>& GetOrAddLoaderCache();
    static DataCacheBase* GetLoaderCache(std::type_index type);
    static void AddCache(std::type_index type, std::unique_ptr<DataCacheBase> cache);
    static void File(int handle, LoaderDataBase& record);
    static int LoadScene(const std::string& address, SceneCallback callback, bool activateOnLoad, bool additive);
    static void onEngineSceneUnloaded(const std::string& sceneName);
    static void onInstantiateAsync(PackageOperation& operation);
};

/// Runs the asset system's tick once per frame; kept across scene loads.
class AASManager : public engine::Behaviour {
public:
    static AASManager* Instance();
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
};

template <class T>
LoaderDataCache<LoaderData<T>>& AAS::GetOrAddLoaderCache() {
    if (auto* cache = dynamic_cast<LoaderDataCache<LoaderData<T>>*>(GetLoaderCache(typeid(T)))) return *cache;
    auto cache = std::make_unique<LoaderDataCache<LoaderData<T>>>(typeid(T));
    auto& added = *cache;
    AddCache(typeid(T), std::move(cache));
    return added;
}

template <class T>
int AAS::LoadAssetAsync(const std::string& address, typename LoaderData<T>::Callback callback) {
    const int handle = NextHandleID();
    auto& cache = GetOrAddLoaderCache<T>();
    LoaderData<T>* record = cache.NewLoaderData(handle, address, false);
    if (!record) return InvalidHandle;
    std::shared_ptr<PackageOperation> operation = PackageOperation::StartLoad(address, typeid(T));
    if (!operation) {
        record->ReleaseData();
        cache.ReturnDataToCache(handle);
        return InvalidHandle;
    }
    record->SetRequest(std::move(operation));
    if (callback) record->SetCallback(std::move(callback));
    File(handle, *record);
    return handle;
}

template <class T>
engine::Promise<std::shared_ptr<const T>> AAS::WaitLoadedResultAsync(int handle) {
    engine::Promise<std::shared_ptr<const T>> task;
    LoaderData<T>* record = GetLoaderData<T>(handle);
    if (!record || !record->IsLoadValid()) {
        task.Resolve(std::shared_ptr<const T>());
        return task;
    }
    // The subscription holds the operation, so that a load whose handle is released meanwhile still ends and
    // settles the task; the package drops its subscribers once it has told them.
    std::shared_ptr<PackageOperation> operation = record->Request();
    operation->Subscribe([task, handle, record, keep = operation](PackageOperation&) {
        engine::PostToMainThread([task, handle, record] {
            try {
                // Handles are never issued twice: one that still names the record means the record is this load's.
                if (GetLoaderDataBase(handle) == record && record->IsLoadSuccess()) {
                    record->WaitResultObject();
                    task.Resolve(record->result());
                } else {
                    task.Resolve(std::shared_ptr<const T>());
                }
            } catch (...) {
                task.Reject(std::current_exception());
            }
        });
    });
    return task;
}

template <class T>
int AAS::LoadAssetSync(const std::string& address, std::shared_ptr<const T>& result) {
    result.reset();
    const int handle = LoadAssetAsync<T>(address, {});
    if (handle == InvalidHandle) return handle;
    if (LoaderData<T>* record = GetLoaderData<T>(handle); record && record->IsLoadValid()) {
        record->WaitResultObject();
        result = record->result();
    }
    return handle;
}

}  // namespace Qv::RDCenter::AASystem
