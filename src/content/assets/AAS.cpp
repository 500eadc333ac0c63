/*
 * Gives every load, instantiation, scene load and scene unload an integer handle and keeps the
 * tables that lead from a handle to its record. Starting a job takes a new handle, then a record
 * from the cache of its type, then an operation; the record is filed only once the operation
 * exists. Queued completions are called from OnUpdate, once per tick, driven by a manager node
 * that survives scene changes. A handle ends in ReleaseHandle, called by the user or by the
 * clean-up that follows a scene's unloading. InitEnterPlay empties the tables and connects the
 * system to the current world.
 */
#include "content/assets/AAS.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace Qv::RDCenter::AASystem {
namespace {

constexpr std::string_view kLogPrefix = "#AAS# ";

/// All the asset system's state; touched on the main thread only.
struct State {
    int genUniqueID = 0;
    // The pointers do not own their records, which come from the caches below. An entry must
    // therefore leave this table before its record goes back to the cache.
    std::unordered_map<int, LoaderDataBase*> handleToData;
    // The key must equal what a record's type() returns, since ReleaseHandle finds the cache to
    // return it to by that value.
    std::map<std::type_index, std::unique_ptr<DataCacheBase>> typeToLoaderCache;
    // Two lists take turns: the index below names the one being filled while the other is worked
    // through.
    std::array<std::vector<int>, 2> delayCompleteHandles;
    int delayCompletePingPong = 0;
    // Handles already completed in the current tick, so that one queued twice is called once.
    std::set<int> delayCompleteCalled;
    std::vector<int> sceneLoadHandles;
    std::vector<int> sceneUnLoadHandles;
    /// The clean-up's collection of handles to release.
    std::vector<int> tempIntList;
    /// A built tree's instance id to the handle that built it.
    std::unordered_map<std::uint64_t, int> instanceToHandle;
    /// Instantiations not yet reported, and the subscription of each handle's report.
    std::unordered_map<const PackageOperation*, int> loadingInstanceOpToHandle;
    // Kept so that releasing a handle can cancel the report of a build that is still running.
    std::unordered_map<int, int> instanceSubscriptions;
    // Remembered to tell whether the current world's scenes are the ones already listened to.
    engine::SceneManager* listenedScenes = nullptr;
    engine::ListenerId unloadListener{};
    engine::Handle<AASManager> manager;
    // Raised by ReleaseHandle once the handle is unfiled and before its record's data is released.
    engine::Signal<int> handleWillRelease;
};

// Built at the first call, so code that runs during static initialisation finds it ready too.
State& S() {
    static State state;
    return state;
}

LoaderDataCache<SceneLoaderData>& SceneCache() {
    auto& caches = S().typeToLoaderCache;
    auto& slot = caches[typeid(SceneInstance)];
    // An empty slot, or a cache of another class under the same key, is replaced here; that is
    // what makes the static cast below valid.
    if (!dynamic_cast<LoaderDataCache<SceneLoaderData>*>(slot.get())) {
        slot = std::make_unique<LoaderDataCache<SceneLoaderData>>(typeid(SceneInstance));
    }
    return static_cast<LoaderDataCache<SceneLoaderData>&>(*slot);
}

/// The engine's identity of a scene object, unique as long as the process runs.
std::uint64_t InstanceIdOf(const engine::Node& node) {
    // Slot 3 with generation 2 gives 3 * 4294967296 + 2 = 12884901890. The generation in the low
    // half tells apart two nodes that held the same slot at different times.
    return (std::uint64_t{node.SlotIndex()} << 32U) | node.SlotGeneration();
}

/// Releases the collected handles, last collected first.
void ReleaseCollected(const std::vector<int>& collected) {
    // A handle that an earlier step of this loop already caused to be released is not found, and
    // the call does nothing.
    for (auto handle = collected.rbegin(); handle != collected.rend(); ++handle) AAS::ReleaseHandle(*handle);
}

}  // namespace

// After 2147483647 comes -2147483648, set by hand because signed overflow is undefined, and after
// -1 comes 1. Numbers still on file are skipped: if 1 and 2 are in use after a full round, the
// next handle is 3.
int AAS::NextHandleID() {
    State& state = S();
    do {
        // The counter runs on through the negative numbers and never lands on 0.
        state.genUniqueID = state.genUniqueID == INT_MAX ? INT_MIN : state.genUniqueID + 1;
        if (state.genUniqueID == 0) state.genUniqueID = 1;
    } while (state.handleToData.contains(state.genUniqueID));
    return state.genUniqueID;
}

// Null means that no cache has been made for the type; nothing is created here.
DataCacheBase* AAS::GetLoaderCache(std::type_index type) {
    const auto found = S().typeToLoaderCache.find(type);
    return found == S().typeToLoaderCache.end() ? nullptr : found->second.get();
}

void AAS::AddCache(std::type_index type, std::unique_ptr<DataCacheBase> cache) {
    S().typeToLoaderCache[type] = std::move(cache);
}

// The last step of starting a job. From here on the handle can be looked up, counted as loading
// and released.
void AAS::File(int handle, LoaderDataBase& record) {
    S().handleToData[handle] = &record;
}

int AAS::LoadSingleSceneAsync(const std::string& address, SceneCallback callback, bool activateOnLoad) {
    return LoadScene(address, std::move(callback), activateOnLoad, false);
}

int AAS::LoadAdditiveSceneAsync(const std::string& address, SceneCallback callback, bool activateOnLoad) {
    return LoadScene(address, std::move(callback), activateOnLoad, true);
}

int AAS::LoadScene(const std::string& address, SceneCallback callback, bool activateOnLoad, bool additive) {
    const int handle = NextHandleID();
    auto& cache = SceneCache();
    SceneLoaderData* record = cache.NewLoaderData(handle, address, false);
    // Nothing has been filed or started yet, so there is nothing to undo.
    if (!record) return InvalidHandle;
    std::shared_ptr<PackageOperation> operation =
        PackageOperation::StartSceneLoad(address, additive, loadScenePriority);
    if (!operation) {
        // The record was never filed, so ReleaseHandle could not find it; it is emptied and handed
        // back directly.
        record->ReleaseData();
        cache.ReturnDataToCache(handle);
        return InvalidHandle;
    }
    // Set before the request is attached, so that completion reads the caller's choice and not the
    // default.
    record->setAllowSceneActivation(activateOnLoad);
    record->SetRequest(std::move(operation));
    if (callback) record->SetCallback(std::move(callback));
    File(handle, *record);
    // This list lets the clean-up find the load that brought a scene when that scene is unloaded.
    S().sceneLoadHandles.push_back(handle);
    return handle;
}

// Follows the same steps as LoadScene, and also subscribes to the operation, so that the finished
// tree can later be traced back to its handle.
int AAS::InstantiateAsync(const std::string& address, const InstantiationParameters& parameters,
                          LoaderData<SceneObject>::Callback callback) {
    const int handle = NextHandleID();
    auto& cache = GetOrAddLoaderCache<SceneObject>();
    LoaderData<SceneObject>* record = cache.NewLoaderData(handle, address, true);
    if (!record) return InvalidHandle;
    std::shared_ptr<PackageOperation> operation = PackageOperation::StartInstantiate(address, parameters);
    if (!operation) {
        record->ReleaseData();
        cache.ReturnDataToCache(handle);
        return InvalidHandle;
    }
    record->SetRequest(operation);
    if (callback) record->SetCallback(std::move(callback));
    File(handle, *record);
    State& state = S();
    state.instanceSubscriptions[handle] =
        operation->Subscribe([](PackageOperation& finished) { onInstantiateAsync(finished); });
    // The report receives only the operation, so its address is the key to the handle.
    state.loadingInstanceOpToHandle[operation.get()] = handle;
    return handle;
}

// Enters the finished tree under its instance id, which lets ReleaseInstance work from the node
// alone. A build that failed or produced no node enters nothing.
void AAS::onInstantiateAsync(PackageOperation& operation) {
    if (operation.GetStatus() != PackageOperation::Status::Succeeded) return;
    // The result is an untyped pointer. The cast holds because only InstantiateAsync subscribes
    // this function.
    const auto* made = static_cast<const SceneObject*>(operation.Result().get());
    if (!made || !*made) return;
    State& state = S();
    const auto found = state.loadingInstanceOpToHandle.find(&operation);
    if (found == state.loadingInstanceOpToHandle.end()) return;
    const int handle = found->second;
    state.loadingInstanceOpToHandle.erase(found);
    // A handle released in the meantime gets no entry, which would otherwise point to a job that
    // is over.
    if (state.handleToData.contains(handle)) state.instanceToHandle[InstanceIdOf(*made->Get())] = handle;
}

// Starts the ordinary asynchronous build and blocks until it is done. If the build yields nothing,
// `instance` stays empty while the returned handle may still be valid, so the handle must be
// checked and released separately.
int AAS::InstantiateSync(const std::string& address, const InstantiationParameters& parameters, SceneObject& instance) {
    instance = {};
    const int handle = InstantiateAsync(address, parameters, {});
    if (handle == InvalidHandle) return handle;
    if (LoaderData<SceneObject>* record = GetLoaderData<SceneObject>(handle); record && record->IsLoadValid()) {
        if (!record->IsLoadDone()) record->Request()->WaitForCompletion();
        if (record->result()) instance = *record->result();
    }
    return handle;
}

// Returns false for an empty or destroyed object and for one that has no entry in the table. A
// destroyed tree has no node to take an id from, so its handle must be released directly or by the
// scene clean-up.
bool AAS::ReleaseInstance(const SceneObject& instance) {
    const engine::Node* node = instance.Get();
    if (!node) return false;
    const auto found = S().instanceToHandle.find(InstanceIdOf(*node));
    if (found == S().instanceToHandle.end()) return false;
    return ReleaseHandle(found->second);
}

// The variable is cleared only on success, so a caller keeps its hold on an object this system
// does not manage.
bool AAS::ReleaseInstanceAndClear(SceneObject& instance) {
    if (!ReleaseInstance(instance)) return false;
    instance = {};
    return true;
}

// Takes a handle out of every table, announces it, empties the record and returns it to its cache.
// An unknown handle, or one released before, gives false and changes nothing.
bool AAS::ReleaseHandle(int handleID) {
    State& state = S();
    const auto found = state.handleToData.find(handleID);
    if (found == state.handleToData.end()) return false;
    // Taken out now, because the table entry is erased before the record is done with.
    LoaderDataBase* record = found->second;
    if (auto* instance = dynamic_cast<LoaderData<SceneObject>*>(record); instance && instance->isInstance()) {
        if (const auto subscription = state.instanceSubscriptions.find(handleID);
            subscription != state.instanceSubscriptions.end()) {
            // Without this, a build finishing after the release would still report to
            // onInstantiateAsync.
            if (instance->Request()) instance->Request()->Unsubscribe(subscription->second);
            state.instanceSubscriptions.erase(subscription);
        }
        const engine::Node* made = instance->result() ? instance->result()->Get() : nullptr;
        // The id can be used only while the tree is alive. If it is gone, or was never entered,
        // the table is searched for the handle itself, so that no entry outlives it.
        if (!made || state.instanceToHandle.erase(InstanceIdOf(*made)) == 0) {
            const auto entry = std::find_if(state.instanceToHandle.begin(), state.instanceToHandle.end(),
                                            [handleID](const auto& pair) { return pair.second == handleID; });
            if (entry != state.instanceToHandle.end()) state.instanceToHandle.erase(entry);
        }
    } else if (dynamic_cast<SceneLoaderData*>(record)) {
        // A scene handle stands in one list or the other; erasing it from the list that lacks it
        // does nothing.
        std::erase(state.sceneUnLoadHandles, handleID);
        std::erase(state.sceneLoadHandles, handleID);
    }
    // Unfiled before the signal is raised, so a listener that releases the same handle again gets
    // false and does not release the record twice.
    state.handleToData.erase(found);
    state.handleWillRelease.Raise(handleID);
    // Read while the record is still in use, since after the release it goes back to the cache.
    const std::type_index type = record->type();
    record->ReleaseData();
    if (DataCacheBase* cache = GetLoaderCache(type)) cache->ReturnDataToCache(handleID);
    return true;
}

engine::Signal<int>& AAS::eHandleWillRelease() {
    return S().handleWillRelease;
}

// Meant for loads started with activateOnLoad false. The flag covers a load still running; one
// that has finished already passed its completion step, so its scene is made active here.
void AAS::ActivateOnLoadScene(int loadHandle) {
    auto* record = dynamic_cast<SceneLoaderData*>(GetLoaderDataBase(loadHandle));
    if (!record) return;
    record->setAllowSceneActivation(true);
    // A load that has not got that far is activated by its completion.
    if (record->Request() && record->Request()->IsDone()) {
        SceneLoaderData::ActivateScene(std::static_pointer_cast<const SceneInstance>(record->Request()->Result()));
    }
}

// The unload is a job with a handle and record of its own, and the load's handle stays on file
// meanwhile. An unknown load handle, or one whose record has no request, gives InvalidHandle.
int AAS::UnloadSceneAsync(int loadHandle, SceneCallback callback) {
    LoaderData<SceneInstance>* load = GetLoaderData<SceneInstance>(loadHandle);
    if (!load) return InvalidHandle;
    const int handle = NextHandleID();
    auto& cache = SceneCache();
    SceneLoaderData* record = cache.NewLoaderData(handle, load->path().value_or(std::string()), false);
    if (!record) return InvalidHandle;
    std::shared_ptr<PackageOperation> operation =
        load->Request() ? PackageOperation::StartSceneUnload(*load->Request()) : nullptr;
    if (!operation) {
        record->ReleaseData();
        cache.ReturnDataToCache(handle);
        return InvalidHandle;
    }
    // Ties the unload to its load; the clean-up uses it to see whether the load is still on file.
    record->setInternalID(loadHandle);
    record->SetRequest(std::move(operation));
    if (callback) record->SetCallback(std::move(callback));
    File(handle, *record);
    S().sceneUnLoadHandles.push_back(handle);
    return handle;
}

// The handle is reset only when something was released, so a failed call leaves the caller's
// number as it was.
bool AAS::ReleaseHandleAndClear(int& handleID) {
    if (!ReleaseHandle(handleID)) return false;
    handleID = InvalidHandle;
    return true;
}

// Walks all filed handles, so its cost grows with their number.
bool AAS::IsAnyLoading() {
    return std::any_of(S().handleToData.begin(), S().handleToData.end(),
                       [](const auto& entry) { return entry.second->IsLoading(); });
}

LoaderDataBase* AAS::GetLoaderDataBase(int handleID) {
    const auto found = S().handleToData.find(handleID);
    return found == S().handleToData.end() ? nullptr : found->second;
}

// Blocks until the result is there. Null stands for an unknown handle or a load that is not valid.
std::shared_ptr<const void> AAS::WaitLoadedResultSync(int handle) {
    LoaderDataBase* record = GetLoaderDataBase(handle);
    if (!record || !record->IsLoadValid()) return nullptr;
    return record->WaitResultObject();
}

// Duplicates are accepted here and sorted out by OnUpdate.
void AAS::AddDelayCompleteHandle(int handleID) {
    State& state = S();
    state.delayCompleteHandles[state.delayCompletePingPong].push_back(handleID);
}

void AAS::OnUpdate() {
    State& state = S();
    // The reference is bound before the index flips, so it keeps naming the list that was filled.
    std::vector<int>& taken = state.delayCompleteHandles[state.delayCompletePingPong];
    if (taken.empty()) return;
    // Handles queued while this tick runs collect in the other list and wait for the next tick.
    state.delayCompletePingPong = 1 - state.delayCompletePingPong;
    state.delayCompleteCalled.clear();
    // Moved into a local list, so the walk goes on undisturbed even if a callback leads to the
    // shared lists being cleared.
    const std::vector<int> handles = std::move(taken);
    taken.clear();
    for (const int handle : handles) {
        // With 5, 7, 5 queued, the callbacks run for 5 and then 7, and the second 5 is passed
        // over.
        if (!state.delayCompleteCalled.insert(handle).second) continue;
        // Looked up at the moment of the call: if the callback of 5 released 7, then 7 is no
        // longer found and is skipped.
        if (LoaderDataBase* record = GetLoaderDataBase(handle)) record->doOnComplete();
    }
}

// Starts the system afresh and may be called again in the same process. Records are emptied first,
// while the caches that supplied them still exist. The release signal is not raised for handles
// dropped this way.
void AAS::InitEnterPlay() {
    State& state = S();
    for (const auto& [handle, record] : state.handleToData) record->ReleaseData();
    state.genUniqueID = 0;
    state.handleToData.clear();
    state.typeToLoaderCache.clear();
    GetOrAddLoaderCache<SceneObject>().InitLoaderDataCache(64);
    SceneCache().InitLoaderDataCache(4);
    for (auto& list : state.delayCompleteHandles) list.clear();
    state.delayCompleteCalled.clear();
    state.delayCompletePingPong = 0;
    state.sceneLoadHandles.clear();
    state.sceneUnLoadHandles.clear();
    state.instanceToHandle.clear();
    state.loadingInstanceOpToHandle.clear();
    state.instanceSubscriptions.clear();
    // Without a world the tables are still reset, but no unload listener and no manager node are
    // set up.
    if (!engine::World::Exists()) return;
    engine::SceneManager& scenes = engine::World::Current().Scenes();
    // The old listener is removed only if the scene manager is the same one, which prevents a
    // double subscription. A different address belongs to an earlier world, whose manager may be
    // gone and is not touched.
    if (state.listenedScenes == &scenes) scenes.unloaded.Remove(state.unloadListener);
    state.listenedScenes = &scenes;
    state.unloadListener = scenes.unloaded.Add([](const std::string& name) { onEngineSceneUnloaded(name); });
    // The node drives OnUpdate, without which queued completions would never be called. It is kept
    // across scenes, so a repeated start finds it and makes no second one.
    if (!AASManager::Instance()) {
        engine::Handle<engine::Node> node = engine::Node::Create("AASManager");
        node->KeepAcrossScenes();
        node->Add<AASManager>();
    }
}

// Releases what belonged to the unloaded scene in two passes: first the trees built in it, then
// the load that brought it together with the unloads that are finished.
void AAS::onEngineSceneUnloaded(const std::string& sceneName) {
    State& state = S();
    // Collect first and release afterwards, so that no table changes while it is walked.
    std::vector<int>& collected = state.tempIntList;
    collected.clear();
    for (const auto& [instanceId, handle] : state.instanceToHandle) {
        LoaderData<SceneObject>* record = GetLoaderData<SceneObject>(handle);
        if (!record || !record->isInstance()) continue;
        const engine::Node* made = record->result() ? record->result()->Get() : nullptr;
        // A tree that lives in another scene stays; one in this scene, or already gone, goes.
        if (made && made->GetScene() && made->GetScene()->Name() != sceneName) continue;
        collected.push_back(handle);
    }
    ReleaseCollected(collected);
    collected.clear();
    // The load that brought the scene goes with it; the first match only, as the same scene may be loaded twice.
    for (const int handle : state.sceneLoadHandles) {
        auto* record = dynamic_cast<SceneLoaderData*>(GetLoaderDataBase(handle));
        if (record && record->SceneName() == sceneName) {
            collected.push_back(handle);
            break;
        }
    }
    // Unloads whose work is over go once their load has gone; a running one still has a callback to call.
    for (const int handle : state.sceneUnLoadHandles) {
        LoaderDataBase* record = GetLoaderDataBase(handle);
        if (!record || !record->IsLoadDone()) continue;
        const int load = record->internalID();
        // A finished unload stays while its load is on file, unless that load is about to go in
        // this same pass. With load 4 and its finished unload 6, the list becomes 4, 6.
        if (state.handleToData.contains(load) &&
            std::find(collected.begin(), collected.end(), load) == collected.end()) {
            continue;
        }
        collected.push_back(handle);
    }
    const std::vector<int> releasing = collected;
    // The load was collected before its unloads and the release runs backwards, so in the example
    // 6 goes first and then 4.
    ReleaseCollected(releasing);
}

void AAS::LogInfo(std::string_view message) {
    engine::Log(engine::LogLevel::Info, std::string(kLogPrefix) + std::string(message));
}
void AAS::LogError(std::string_view message) {
    engine::Log(engine::LogLevel::Error, std::string(kLogPrefix) + std::string(message));
}

AASManager* AASManager::Instance() {
    return S().manager.Get();
}

void AASManager::OnCreate() {
    // The first manager created takes the place. A later one is not registered, does not tick and,
    // when destroyed, leaves the registration alone.
    if (!S().manager) S().manager = engine::Handle<AASManager>(this);
}

void AASManager::OnUpdate() {
    if (S().manager.Get() == this) AAS::OnUpdate();
}

void AASManager::OnDestroy() {
    if (S().manager.Get() == this) S().manager = {};
}

// The scene is made active before the callbacks run, so they find it in place. Both callbacks are
// called after a failed load as well, so a receiver has to look at the result.
void SceneLoaderData::doOnComplete() {
    if (request) {
        _completeResult = std::static_pointer_cast<const SceneInstance>(request->Result());
        if (_allowSceneActivation) ActivateScene(_completeResult);
    }
    CallTyped();
    CallTypeless(_completeResult);
}

void SceneLoaderData::ActivateScene(const std::shared_ptr<const SceneInstance>& loaded) {
    // Only a scene that did load is activated; a failed load leaves the active scene alone.
    if (!loaded || !loaded->valid || !engine::World::Exists()) return;
    engine::SceneManager& scenes = engine::World::Current().Scenes();
    // A scene that has been unloaded since is not found by its name, and the active scene stays as
    // it is.
    if (engine::Scene* scene = scenes.Find(loaded->sceneName)) scenes.SetActive(*scene);
}

void SceneLoaderData::doReleaseData() {
    LoaderData<SceneInstance>::doReleaseData();
    // Records are used again, and UnloadSceneAsync does not set this flag. Without the reset, a
    // load that held back activation would pass its false on to the record's next job.
    _allowSceneActivation = true;
}

}  // namespace Qv::RDCenter::AASystem
