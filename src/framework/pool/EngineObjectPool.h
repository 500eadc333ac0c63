#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "framework/async/IAsyncOperation.h"
#include "framework/pool/PoolHooks.h"

namespace Qv::RDCenter {

/// Recycles instances of one asset: a preset (a template placed in the pool, or the first instance released into a
/// pool without a source) or an asset loaded on demand through a load agent. A loaded scene-object asset is a
/// template tree in no scene (`engine::Node`), which instances are cloned from. Idle instances sit, inactive, under
/// the pool object and come back newest first.
class EngineObjectPool : public engine::Behaviour, public IObjectPool {
public:
    static constexpr int kDefaultMaxCacheNumber = 8;
    /// Names a load handler given to `LoadAssetAsync`, so that it can be removed.
    using LoadHandlerId = int;

    std::string poolName;
    /// Whether instances handed out and taken back are told so through the pool hooks.
    bool callMethodGet = true;
    bool callMethodRelease = true;
    /// Idle instances, oldest first.
    std::vector<engine::Handle<engine::Object>> m_cacheObjList;
    ENGINE_DERIVED_FIELDS(Behaviour, poolName, callMethodGet, callMethodRelease, m_maxCacheNumber)

    void OnCreate() override;
    /// Gives the load back.
    void OnDestroy() override;

    engine::Object* presetAsset() const { return m_presetAsset.Get(); }
    /// A second, different preset is reported and stored all the same.
    void setPresetAsset(engine::Object* value);
    /// The type of instance the pool makes; `void` when unset.
    std::type_index assetObjectType() const { return m_assetObjectType; }
    IAsyncOperation* loadAsyncOp() const { return m_loadAsyncOp; }
    ILoadAssetAsyncAgent* loadAsyncAgent() const { return m_loadAsyncAgent; }
    const std::string& loadAssetPath() const { return m_loadAssetPath; }
    /// How many idle instances the pool holds: 0 none, a negative number any number.
    int maxCacheNumber() const { return m_maxCacheNumber; }
    void setMaxCacheNumber(int value) { onChangeMaxCacheNumber(value); }

    /// The loaded template, when the load has brought a scene object.
    const engine::Node* loadedAsset() const;
    /// The preset when it exists, else the loaded template.
    const engine::Object* assetObject() const;
    std::type_index objectType() const override;
    int countInactive() const { return static_cast<int>(m_cacheObjList.size()); }

    /// Refused once a preset exists. A different path, agent or type gives the previous load back first.
    void SetLoadAssetParams(ILoadAssetAsyncAgent* agent, std::string assetPath, std::type_index type);
    bool CanLoadAsset() const;
    /// Starts the one load when none exists. The handler, when given, runs once when the load completes, on a later
    /// drain of the main thread's work when it has completed already; the id removes it.
    LoadHandlerId LoadAssetAsync(std::function<void(IAsyncOperation&)> onComplete = nullptr);
    /// Starts the load when none exists and waits for its result.
    void LoadAssetSync();
    /// Removes a handler of the current load; the id of a handler that has run, or of an earlier load, does
    /// nothing.
    void RemoveLoadOnComplete(LoadHandlerId id);
    /// Gives the load back to its agent and forgets it; agent, path and type stay.
    void UnloadAsset();

    bool CanGetObject() const;
    /// The newest idle instance, or a new one, active at the root and told it was handed out; null without an
    /// asset.
    engine::Object* GetObject();
    template <class T>
    T* GetObject() {
        return dynamic_cast<T*>(GetObject());
    }
    /// As `GetObject`, under `parent`; null unless the result is a scene object.
    engine::Node* GetInstance(engine::Node* parent);
    std::any GetObjectUntyped() override { return GetObject(); }

    /// Takes the instance back into the cache, or destroys it when the cache is full. Into a pool without a source
    /// it becomes the preset. Missing or destroyed objects are ignored.
    void ReleaseObject(engine::Object* obj);
    template <class T>
    void ReleaseAndClear(T*& obj) {
        ReleaseObject(obj);
        obj = nullptr;
    }
    /// Releases the object when it holds an engine object; anything else is ignored.
    void ReleaseObject(std::any obj) override;

    /// Destroys every idle instance, newest first.
    void ClearCache();
    /// Makes `count` idle instances, whatever the cache limit.
    void PrepareCache(int count);

protected:
    virtual void onChangeMaxCacheNumber(int newValue);
    virtual bool IsCachedObjectValid(engine::Object* cacheObj) const;
    virtual engine::Object* OnGetOrNewObject(engine::Node* parent, engine::Object* cacheObj, bool forceActive);
    virtual void OnReleaseOrDestroyObject(engine::Object* cacheObj, bool shouldDestroy);

private:
    engine::Object* DoGetCachedObject();
    /// The scene object whose tree the hooks are looked for in; null when the object is none of the pool's kind.
    engine::Node* HookedScenit(engine::Object* obj) const;
    void OnCallMethodGet(engine::Object* obj);
    void OnCallMethodRelease(engine::Object* obj);
    bool HasAssetSource() const;
    bool StartLoad();

    engine::Handle<engine::Object> m_presetAsset;
    std::type_index m_assetObjectType = typeid(void);
    IAsyncOperation* m_loadAsyncOp = nullptr;
    ILoadAssetAsyncAgent* m_loadAsyncAgent = nullptr;
    std::string m_loadAssetPath;
    int m_maxCacheNumber = kDefaultMaxCacheNumber;
    /// The handlers given to the current load, by the pool's id; forgotten when they run or the load goes.
    std::map<LoadHandlerId, IAsyncOperation::HandlerId> m_loadHandlers;
    LoadHandlerId m_nextLoadHandler = 1;
};

}  // namespace Qv::RDCenter
