/*
 * Serves instances cloned from one asset, either a preset object or one loaded through an agent,
 * and keeps returned ones for reuse. A get pops the cache or clones the asset, activates the
 * result and then runs its hooks if they are switched on; a release runs the hooks first and then
 * stores or destroys the object. A release stores the node even when the pool's type is a
 * component, and objectType() decides which of the two a get returns. In a pool with neither a
 * preset nor a load path, the first object released becomes the preset.
 */
#include "framework/pool/EngineObjectPool.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/extensions/EngineObjectExt.h"
#include "framework/extensions/ScenitExt.h"
#include "framework/extensions/TransformExt.h"
#include "framework/pool/PooledCollections.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(EngineObjectPool)

namespace {

std::string NameOf(const engine::Object* obj) {
    return EngineObjectExt::Exists(obj) ? obj->Name() : "null";
}

/// The node's first component of exactly the type.
engine::Component* ComponentOfType(engine::Node& node, std::type_index type) {
    // Compares the dynamic type for equality, so a component of a class derived from the wanted
    // type is passed over.
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        engine::Component& component = node.ComponentAt(i);
        if (component.IsAlive() && std::type_index(typeid(component)) == type) return &component;
    }
    return nullptr;
}

/// A component's own scene object, or the object when it is one.
engine::Node* ScenitOf(engine::Object* obj) {
    if (auto* node = dynamic_cast<engine::Node*>(obj)) return node;
    if (auto* component = dynamic_cast<engine::Component*>(obj)) return &component->GetNode();
    return nullptr;
}

/// Every component of the node and its active descendants that has the hook, in the order found.
template <class Hook>
void CollectHooks(engine::Node& node, ListFromPool<Hook*>& into) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        engine::Component& component = node.ComponentAt(i);
        if (!component.IsAlive()) continue;
        if (auto* hook = dynamic_cast<Hook*>(&component)) into.push_back(hook);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        engine::Node& child = node.Child(i);
        // An inactive child hides its whole subtree, but the node the search starts from is not
        // tested.
        if (child.IsAlive() && child.ActiveSelf()) CollectHooks(child, into);
    }
}

/// Runs `call` on every hook of the tree over a pooled list, which goes back to its pool even when a hook throws.
template <class Hook, class Call>
void CallHooks(engine::Node& node, Call call) {
    ListFromPool<Hook*>* hooks = ListFromPool<Hook*>::InstancePool().GetObject();
    struct GiveBack {
        ListFromPool<Hook*>* list;
        ~GiveBack() { list->Dispose(); }
    } giveBack{hooks};
    // All hooks are gathered before the first is called, so a hook that adds or moves children
    // does not disturb the walk.
    CollectHooks(node, *hooks);
    for (Hook* hook : *hooks) call(*hook);
}

}  // namespace

void EngineObjectPool::OnCreate() {
    if (engine::Object* preset = presetAsset()) m_assetObjectType = typeid(*preset);
    for (std::size_t i = m_cacheObjList.size(); i-- > 0;) {
        engine::Object* cached = m_cacheObjList[i].Get();
        // The template must not stay in the cache, or it would be handed out as an instance. Going
        // backwards keeps the remaining indexes right after an erase.
        if (!EngineObjectExt::Exists(cached) || cached == presetAsset()) {
            m_cacheObjList.erase(m_cacheObjList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void EngineObjectPool::OnDestroy() {
    UnloadAsset();
}

void EngineObjectPool::setPresetAsset(engine::Object* value) {
    engine::Object* old = presetAsset();
    if (old && old != value) {
        engine::LogError("Can NOT set Preset Asset:{} to EngineObjectPool:{} Again. It's already set with:{}.",
                         NameOf(value), poolName, NameOf(old));
    }
    m_presetAsset = EngineObjectExt::NotExistAsNull(value);
    // typeid(void) stands for no known type; objectType() and the cloning code test for it.
    m_assetObjectType = m_presetAsset ? std::type_index(typeid(*value)) : std::type_index(typeid(void));
}

const engine::Node* EngineObjectPool::loadedAsset() const {
    return m_loadAsyncOp ? m_loadAsyncOp->GetResult<engine::Node>().get() : nullptr;
}

const engine::Object* EngineObjectPool::assetObject() const {
    if (const engine::Object* preset = presetAsset()) return preset;
    return loadedAsset();
}

std::type_index EngineObjectPool::objectType() const {
    if (m_assetObjectType != typeid(void)) return m_assetObjectType;
    if (const engine::Object* preset = presetAsset()) return typeid(*preset);
    return typeid(void);
}

void EngineObjectPool::onChangeMaxCacheNumber(int newValue) {
    if (newValue < 0) return;
    m_maxCacheNumber = newValue;
    // Trims from the newest end: with five cached and a new limit of two, the three newest are
    // destroyed and the two oldest stay.
    while (static_cast<int>(m_cacheObjList.size()) > newValue) {
        engine::Object* newest = m_cacheObjList.back().Get();
        m_cacheObjList.pop_back();
        EngineObjectUtil::DestroyObject(ScenitOf(newest) ? ScenitOf(newest) : newest);
    }
}

void EngineObjectPool::SetLoadAssetParams(ILoadAssetAsyncAgent* agent, std::string assetPath, std::type_index type) {
    if (engine::Object* preset = presetAsset()) {
        engine::LogError("Can Not Set LoadAssetParams of EngineObjectPool:{}. It has set with Preset Asset:{}",
                         poolName, preset->Name());
        return;
    }
    // Compared while the fields still hold the old request; the same path, agent and type keep the
    // existing load.
    if (m_loadAsyncOp &&
        (m_loadAsyncOp->AssetPath() != assetPath || m_loadAsyncOp->AsyncAgent != agent || objectType() != type)) {
        engine::LogWarning("[ScenitPool] Unload Previous Prefab Asset:{}", m_loadAsyncOp->AssetPath());
        UnloadAsset();
    }
    m_loadAsyncAgent = agent;
    m_loadAssetPath = std::move(assetPath);
    m_assetObjectType = type;
}

bool EngineObjectPool::CanLoadAsset() const {
    return m_loadAsyncAgent && !m_loadAssetPath.empty();
}

bool EngineObjectPool::StartLoad() {
    if (!CanLoadAsset()) {
        engine::LogWarning("[ScenitPool] Invalid LoadAssetParams:{}", m_loadAssetPath);
        return false;
    }
    // One operation serves all calls until it is unloaded, so repeated requests join the same
    // load.
    if (!m_loadAsyncOp) {
        m_loadAsyncOp = m_loadAsyncAgent->LoadAssetAsync(m_loadAssetPath, objectType());
        // Stored on the operation so that UnloadAsset() returns it to the agent it came from, even
        // after the pool has been given another.
        if (m_loadAsyncOp) m_loadAsyncOp->AsyncAgent = m_loadAsyncAgent;
    }
    return m_loadAsyncOp != nullptr;
}

EngineObjectPool::LoadHandlerId EngineObjectPool::LoadAssetAsync(std::function<void(IAsyncOperation&)> onComplete) {
    // StartLoad() comes first in the test, so a call without a callback still starts the load and
    // gets 0.
    if (!StartLoad() || !onComplete) return 0;
    // The pool names its handlers itself: an operation goes back to its agent's pool and serves later loads, whose
    // handler ids a stale id must never reach.
    const LoadHandlerId id = m_nextLoadHandler++;
    // The callback may run after the pool is gone, so it holds a handle and looks the pool up
    // again instead of capturing this.
    engine::Handle<EngineObjectPool> self(this);
    IAsyncOperation* operation = m_loadAsyncOp;
    m_loadHandlers[id] = operation->AddCompleted([self, id, operation, onComplete](IAsyncOperation& done) {
        EngineObjectPool* pool = self.Get();
        // Only the load the handler was given to may run it.
        if (!pool || pool->m_loadAsyncOp != operation || &done != operation) return;
        // Erasing first makes the callback run at most once, and a RemoveLoadOnComplete() with its
        // own id from inside it finds nothing.
        if (pool->m_loadHandlers.erase(id) == 0) return;
        onComplete(done);
    });
    return id;
}

void EngineObjectPool::LoadAssetSync() {
    if (StartLoad()) m_loadAsyncOp->WaitResult();
}

void EngineObjectPool::RemoveLoadOnComplete(LoadHandlerId id) {
    const auto found = m_loadHandlers.find(id);
    if (found == m_loadHandlers.end()) return;
    if (m_loadAsyncOp) m_loadAsyncOp->RemoveCompleted(found->second);
    m_loadHandlers.erase(found);
}

void EngineObjectPool::UnloadAsset() {
    // The member is emptied before the release, so a completion raised during it fails the
    // operation check in LoadAssetAsync(), and a second unload finds nothing to do.
    IAsyncOperation* operation = std::exchange(m_loadAsyncOp, nullptr);
    m_loadHandlers.clear();
    if (!operation) return;
    if (operation->AsyncAgent) {
        operation->AsyncAgent->ReleaseOperation(operation);
    } else {
        operation->Release();
    }
}

bool EngineObjectPool::CanGetObject() const {
    return assetObject() != nullptr || !m_cacheObjList.empty();
}

bool EngineObjectPool::IsCachedObjectValid(engine::Object* cacheObj) const {
    return EngineObjectExt::Exists(cacheObj);
}

engine::Object* EngineObjectPool::DoGetCachedObject() {
    // Newest first; entries that died in the cache are discarded until a live one turns up or the
    // list is empty.
    while (!m_cacheObjList.empty()) {
        engine::Object* cached = m_cacheObjList.back().Get();
        m_cacheObjList.pop_back();
        if (IsCachedObjectValid(cached)) return cached;
    }
    return nullptr;
}

engine::Object* EngineObjectPool::OnGetOrNewObject(engine::Node* parent, engine::Object* cacheObj, bool forceActive) {
    const engine::Handle<engine::Node> under(EngineObjectExt::NotExistAsNull(parent));
    engine::Object* result = nullptr;
    if (IsCachedObjectValid(cacheObj)) {
        result = cacheObj;
        engine::Node* scenit = ScenitOf(cacheObj);
        if (scenit) scenit->SetParent(under);
        // The cache keeps scene objects; a pool of a component type hands out the component, cached or new.
        const std::type_index type = objectType();
        if (scenit && cacheObj == scenit && type != typeid(engine::Node) && type != typeid(void)) {
            if (engine::Component* component = ComponentOfType(*scenit, type)) result = component;
        }
    } else {
        const engine::Object* asset = assetObject();
        if (!asset) return nullptr;
        // Without a recorded type the asset's own class decides: a node yields the clone, a
        // component its counterpart on the clone.
        const std::type_index type = objectType() != typeid(void) ? objectType() : std::type_index(typeid(*asset));
        const engine::Node* source = ScenitOf(const_cast<engine::Object*>(asset));
        // Engine objects are scene objects and components; there are no plain assets to copy.
        if (!source) return nullptr;
        engine::Node* clone = ScenitUtil::CloneScenitKeepLocal(source, under.Get());
        if (!clone) return nullptr;
        if (type == typeid(engine::Node)) {
            result = clone;
        } else {
            result = ComponentOfType(*clone, type);
            // A clone without the wanted component is of no use and would otherwise stay in the
            // scene.
            if (!result) EngineObjectUtil::DestroyObject(clone);
        }
    }
    if (forceActive && result) ScenitOf(result)->SetActive(true);
    return result;
}

engine::Object* EngineObjectPool::GetObject() {
    engine::Object* result = OnGetOrNewObject(nullptr, DoGetCachedObject(), true);
    if (callMethodGet) OnCallMethodGet(result);
    return result;
}

engine::Node* EngineObjectPool::GetInstance(engine::Node* parent) {
    engine::Object* result = OnGetOrNewObject(parent, DoGetCachedObject(), true);
    if (callMethodGet) OnCallMethodGet(result);
    return dynamic_cast<engine::Node*>(result);
}

engine::Node* EngineObjectPool::HookedScenit(engine::Object* obj) const {
    const std::type_index type = objectType();
    if (type == typeid(engine::Node)) return dynamic_cast<engine::Node*>(obj);
    // With no known type the answer is null, and the callers then ask only the object itself for a
    // hook.
    if (type != typeid(void)) {
        if (auto* component = dynamic_cast<engine::Component*>(obj)) return &component->GetNode();
    }
    return nullptr;
}

void EngineObjectPool::OnCallMethodGet(engine::Object* obj) {
    if (!EngineObjectExt::Exists(obj)) return;
    if (engine::Node* scenit = HookedScenit(obj)) {
        CallHooks<IGetFromPool>(*scenit, [this](IGetFromPool& hook) { hook.onGetFromPool(this); });
    } else if (auto* hook = dynamic_cast<IGetFromPool*>(obj)) {
        hook->onGetFromPool(this);
    }
}

void EngineObjectPool::OnCallMethodRelease(engine::Object* obj) {
    if (!EngineObjectExt::Exists(obj)) return;
    if (engine::Node* scenit = HookedScenit(obj)) {
        CallHooks<IReleaseToPool>(*scenit, [this](IReleaseToPool& hook) { hook.onReleaseToPool(this); });
    } else if (auto* hook = dynamic_cast<IReleaseToPool*>(obj)) {
        hook->onReleaseToPool(this);
    }
}

bool EngineObjectPool::HasAssetSource() const {
    // A path is enough, loaded or not, so an object released before the load ends does not become
    // the preset.
    return presetAsset() != nullptr || !m_loadAssetPath.empty();
}

void EngineObjectPool::ReleaseObject(engine::Object* obj) {
    if (!EngineObjectExt::Exists(obj)) return;
    // An instance released twice is kept once, so that it is never handed out to two callers.
    engine::Node* scenit = ScenitOf(obj);
    // The cache holds nodes, so a component counts as already released when its node is in the
    // list.
    for (const auto& cached : m_cacheObjList) {
        if (cached.Get() == obj || (scenit && cached.Get() == scenit)) return;
    }
    // Runs while the object is still as its user left it, and also for one about to be destroyed.
    if (callMethodRelease) OnCallMethodRelease(obj);
    if (HasAssetSource()) {
        bool shouldDestroy = !IsAlive();
        if (!shouldDestroy && m_maxCacheNumber >= 0) {
            // A limit of 3 with countInactive() at 3 destroys the object, at 2 keeps it; a
            // negative limit sets no bound.
            shouldDestroy = m_maxCacheNumber == 0 || countInactive() >= m_maxCacheNumber;
        }
        OnReleaseOrDestroyObject(obj, shouldDestroy);
        return;
    }
    // With nothing to clone from, the object itself becomes the template; from then on
    // HasAssetSource() holds and later releases go to the cache.
    setPresetAsset(obj);
    if (auto* node = dynamic_cast<engine::Node*>(obj)) {
        node->SetActive(false);
        node->SetParent(NodeHandle());
    }
}

void EngineObjectPool::ReleaseObject(std::any obj) {
    // any_cast does not convert between base and derived pointers, hence one branch for each
    // pointer type accepted; other contents are ignored.
    if (engine::Object* const* object = std::any_cast<engine::Object*>(&obj)) {
        ReleaseObject(*object);
    } else if (engine::Node* const* node = std::any_cast<engine::Node*>(&obj)) {
        ReleaseObject(static_cast<engine::Object*>(*node));
    } else if (engine::Component* const* component = std::any_cast<engine::Component*>(&obj)) {
        ReleaseObject(static_cast<engine::Object*>(*component));
    }
}

void EngineObjectPool::OnReleaseOrDestroyObject(engine::Object* cacheObj, bool shouldDestroy) {
    if (!EngineObjectExt::Exists(cacheObj)) return;
    engine::Node* scenit = ScenitOf(cacheObj);
    if (shouldDestroy) {
        EngineObjectUtil::DestroyObject(scenit ? scenit : cacheObj);
        return;
    }
    if (!scenit) {
        m_cacheObjList.emplace_back(cacheObj);
        return;
    }
    scenit->SetActive(false);
    scenit->SetParent(NodeHandle());
    if (const engine::Node* asset = dynamic_cast<const engine::Node*>(assetObject())) {
        TransformExt::CopyTransformLocalValues(scenit, asset);
    }
    // The node is stored in place of the component; OnGetOrNewObject() looks the component up
    // again.
    m_cacheObjList.emplace_back(scenit);
}

void EngineObjectPool::ClearCache() {
    // Reaches idle objects only; instances handed out are not in the list and stay.
    for (std::size_t i = m_cacheObjList.size(); i-- > 0;) {
        engine::Object* cached = m_cacheObjList[i].Get();
        EngineObjectUtil::DestroyObject(ScenitOf(cached) ? ScenitOf(cached) : cached);
    }
    m_cacheObjList.clear();
}

void EngineObjectPool::PrepareCache(int count) {
    for (int i = 0; i < count; ++i) {
        // The null cache argument forces a clone even with idle objects present. It is stored
        // directly, without the release hooks, as it was never handed out.
        engine::Object* made = OnGetOrNewObject(nullptr, nullptr, false);
        if (!made) return;
        OnReleaseOrDestroyObject(made, false);
    }
}

}  // namespace Qv::RDCenter
