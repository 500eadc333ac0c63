// The root's look-ups, configuration and pools of windows and views.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/UIWindowContainer.h"

namespace Qv::RDCenter::Vista {

namespace {
// Used both as the pool's name and as the template node's name when a root has no window pool to
// fall back on.
constexpr const char* kDefaultWindowTemplate = "UIWindow";
// Stands for all layers in the window look-ups, and is compared before any configuration is
// consulted.
constexpr const char* kAnyLayer = "*";
}  // namespace

// Names must match exactly; with two layers of one name the first in layer order wins.
UILayer* UIRoot::GetUILayer(const std::string& layerName) {
    for (const auto& layer : uiLayers()) {
        if (layer && layer->GetFixName() == layerName) return layer.Get();
    }
    return nullptr;
}

UIWindow* UIRoot::GetUIWindowInLayer(const std::string& assetKey, int windowIndex,
                                     const std::optional<std::string>& layerName) {
    // An optional without a value is unequal to the text, so a missing layer name goes on to the
    // configuration below. In the search over all layers the first hit in layer order wins, and
    // windowIndex is passed to each container unchanged, not counted across layers.
    if (layerName == kAnyLayer) {
        for (const auto& layer : uiLayers()) {
            if (!layer) continue;
            if (UIWindow* found = layer->GetWindowContainer().GetWindow(assetKey, windowIndex)) return found;
        }
        return nullptr;
    }
    std::optional<std::string> name = layerName;
    if (!name) {
        const UIViewConfig* config = nullptr;
        if (TryGetUIViewConfig(assetKey, config)) name = config->LayerName;
    }
    // An explicitly empty layer name ends here too; only a missing one is filled in from the
    // configuration.
    if (!name || name->empty()) return nullptr;
    UILayer* layer = GetUILayer(*name);
    return layer ? layer->GetWindowContainer().GetWindow(assetKey, windowIndex) : nullptr;
}

// No value means that no layer could be determined, while an empty list means the layer exists but
// holds no such window. The search over all layers gives a list in either case.
std::optional<std::vector<UIWindow*>> UIRoot::GetUIWindowListInLayer(const std::string& assetKey,
                                                                     const std::optional<std::string>& layerName) {
    std::vector<UIWindow*> list;
    if (layerName == kAnyLayer) {
        for (const auto& layer : uiLayers()) {
            if (layer) layer->GetWindowContainer().GetWindowList(assetKey, list);
        }
        return list;
    }
    std::optional<std::string> name = layerName;
    if (!name) {
        const UIViewConfig* config = nullptr;
        if (TryGetUIViewConfig(assetKey, config)) name = config->LayerName;
    }
    UILayer* layer = name && !name->empty() ? GetUILayer(*name) : nullptr;
    if (!layer) return std::nullopt;
    layer->GetWindowContainer().GetWindowList(assetKey, list);
    return list;
}

bool UIRoot::TryGetUIViewConfig(const std::string& assetKey, const UIViewConfig*& viewConfig) {
    viewConfig = nullptr;
    if (assetKey.empty()) return false;
    // Tables are asked from last to first, so a later table overrides an earlier one for the same
    // key.
    for (auto it = m_UIViewConfigTables.rbegin(); it != m_UIViewConfigTables.rend(); ++it) {
        // The cast gives null both for an empty handle and for a component that is no
        // configuration table, so one test skips both.
        auto* table = dynamic_cast<IViewConfigTable*>(it->Get());
        if (!table) continue;
        if ((viewConfig = table->GetUIViewConfig(assetKey))) return true;
    }
    return false;
}

std::string UIRoot::TranslateToAssetPath(const std::string& assetKey) {
    if (assetKey.empty()) return {};
    std::string last = assetKey;
    bool anyTable = false;
    for (auto it = m_UIViewConfigTables.rbegin(); it != m_UIViewConfigTables.rend(); ++it) {
        auto* table = dynamic_cast<IViewConfigTable*>(it->Get());
        if (!table) continue;
        anyTable = true;
        last = table->TranslateToAssetPath(assetKey);
        if (!last.empty()) return last;
    }
    // Without any table the key is its own path: "Shop" gives "Shop". When tables exist but all
    // answer with an empty path, the result is empty, which AddViewObjPool takes as nothing to
    // load.
    return anyTable ? last : assetKey;
}

EngineObjectPool* UIRoot::GetViewObjPool(const std::string& assetKey, bool create) {
    if (const auto mapped = _viewObjPools.find(assetKey); mapped != _viewObjPools.end()) {
        if (mapped->second) return mapped->second.Get();
        // The dead entry has to go first, because AddViewObjPool does nothing for a key that is
        // still mapped.
        _viewObjPools.erase(mapped);
    }
    // Finds pools that are listed but not mapped, such as those built from a placed view, so even
    // a call with create false can map one.
    EngineObjectPool* pool = GetEngineObjectPool(assetKey);
    if (!pool) {
        if (!create) return nullptr;
        engine::Handle<engine::Node> node = engine::Node::Create(assetKey + "_pool", NodeHandle());
        node->SetActive(false);
        pool = &node->Add<EngineObjectPool>();
        pool->poolName = assetKey;
        m_ObjectPools.emplace_back(pool);
    }
    AddViewObjPool(assetKey, pool);
    return pool;
}

EngineObjectPool* UIRoot::GetEngineObjectPool(const std::string& assetKey) const {
    for (auto it = m_ObjectPools.rbegin(); it != m_ObjectPools.rend(); ++it) {
        if (*it && (*it)->poolName == assetKey) return it->Get();
    }
    return nullptr;
}

void UIRoot::AddViewObjPool(const std::string& assetKey, EngineObjectPool* pool) {
    if (!pool || _viewObjPools.contains(assetKey)) return;
    const UIViewConfig* config = nullptr;
    // The key's configured limit comes before the root's general one. A limit of 0 is passed on as
    // 1; other values go through unchanged.
    const int maxCache = TryGetUIViewConfig(assetKey, config) ? config->AssetMaxCache : m_ViewObjMaxCache;
    // Views are pooled and reused: every key keeps at least one closed view.
    pool->setMaxCacheNumber(maxCache == 0 ? 1 : maxCache);
    pool->GetNode().SetActive(false);
    _viewObjPools[assetKey] = pool;
    // A pool that already has an object to give or a way to load keeps its source, so a template
    // taken from the scene is not replaced by an asset. An empty path leaves the pool without a
    // load source.
    if (!pool->CanGetObject() && !pool->CanLoadAsset()) {
        const std::string path = TranslateToAssetPath(assetKey);
        if (!path.empty()) pool->SetLoadAssetParams(viewLoadAgent(), path, typeid(engine::Node));
    }
}

// Leaves the LRU entry alone, which lets onDiscardingOldestItem call it while the LRU itself is
// dropping the key; RemoveViewObjPool clears that entry as well.
bool UIRoot::doRemoveViewObjPool(const std::string& assetKey) {
    const auto mapped = _viewObjPools.find(assetKey);
    if (mapped == _viewObjPools.end()) return false;
    EngineObjectPool* pool = mapped->second.Get();
    for (auto it = m_ObjectPools.rbegin(); it != m_ObjectPools.rend(); ++it) {
        if (it->Get() != pool) continue;
        // A reverse iterator's base lies one element further on, so stepping once before taking it
        // yields the element just tested. The erase invalidates the iterator, hence the break.
        m_ObjectPools.erase(std::next(it).base());
        break;
    }
    if (pool) {
        // The pool's object is inactive, so its destroy hook never runs: its load goes back here.
        pool->UnloadAsset();
        engine::Destroy(pool->NodeHandle());
    }
    _viewObjPools.erase(mapped);
    return true;
}

bool UIRoot::RemoveViewObjPool(const std::string& assetKey) {
    if (!doRemoveViewObjPool(assetKey)) return false;
    _viewObjPoolLRU.Remove(assetKey);
    return true;
}

bool UIRoot::RemoveViewObjPoolIfNoCache(const std::string& assetKey) {
    const auto mapped = _viewObjPools.find(assetKey);
    // Only a mapped, live pool with a limit of 0 or less is removed; a pool that is listed but not
    // yet mapped is left alone.
    if (mapped == _viewObjPools.end() || !mapped->second || mapped->second->maxCacheNumber() > 0) return false;
    return RemoveViewObjPool(assetKey);
}

EngineObjectPool* UIRoot::NewScenitPoolFromInstance(const std::string& assetKey, engine::Node* templateObject) {
    // Checked before the template is touched, so a refused object keeps its parent and active
    // state.
    if (!templateObject || GetEngineObjectPool(assetKey)) return nullptr;
    engine::Handle<engine::Node> node = engine::Node::Create(assetKey + "_pool", NodeHandle());
    node->SetActive(false);
    EngineObjectPool& pool = node->Add<EngineObjectPool>();
    pool.poolName = assetKey;
    templateObject->SetActive(false);
    templateObject->SetParent(node);
    // The given object itself becomes the pool's preset, held under the inactive pool node. No
    // cache limit is set until the pool is mapped.
    pool.setPresetAsset(templateObject);
    m_ObjectPools.emplace_back(&pool);
    return &pool;
}

void UIRoot::onDiscardingOldestItem(const std::string& key) {
    const UIViewConfig* config = nullptr;
    if (!TryGetUIViewConfig(key, config) || !UIViewConfig::IsConfigValid(config)) return;
    const auto mapped = _viewObjPools.find(key);
    // Only a pool that can load its asset again is dropped. One built from a scene object would
    // lose its only template.
    if (mapped != _viewObjPools.end() && mapped->second && mapped->second->CanLoadAsset()) doRemoveViewObjPool(key);
}

std::string UIRoot::RegisterActiveUIViews(UIViewBase* view, const std::string& assetKey, bool force) {
    if (!view) return {};
    // The first name that is not empty wins: the argument, then the view's own key, then its node
    // name, which is not trimmed here.
    const std::string key = !assetKey.empty()           ? assetKey
                            : !view->assetKey().empty() ? view->assetKey()
                                                        : view->GetNode().Name();
    // A live view registered earlier keeps its place unless force is set, while a dead one is
    // replaced. The key is returned in both cases, so it does not tell the caller which view is
    // registered.
    if (const auto found = _activeUIViews.find(key); found != _activeUIViews.end() && found->second && !force) {
        return key;
    }
    _activeUIViews[key] = view;
    return key;
}

void UIRoot::UnregisterActiveUIViews(UIViewBase* view) {
    if (!view || view->assetKey().empty()) return;
    const auto found = _activeUIViews.find(view->assetKey());
    // The entry goes only if it still holds this view. If B was forced over A under one key,
    // unregistering A leaves B in place.
    if (found != _activeUIViews.end() && found->second.Get() == view) _activeUIViews.erase(found);
}

UIViewBase* UIRoot::GetRegisterTemplateUIView(const std::string& assetKey) {
    if (assetKey.empty()) return nullptr;
    const auto found = _activeUIViews.find(assetKey);
    if (found == _activeUIViews.end()) return nullptr;
    if (!found->second) {
        // Entries of destroyed views are cleared when they are next asked for.
        _activeUIViews.erase(found);
        return nullptr;
    }
    return found->second.Get();
}

ComponentPool* UIRoot::GetComponentPool(const std::string& poolName) {
    if (m_ComponentPools.empty()) return nullptr;
    // The order of the list matters: the first pool is the default for an empty name, while a
    // named search runs from the newest back.
    if (poolName.empty()) return m_ComponentPools.front().Get();
    for (auto it = m_ComponentPools.rbegin(); it != m_ComponentPools.rend(); ++it) {
        if (*it && (*it)->poolName == poolName) return it->Get();
    }
    return nullptr;
}

void UIRoot::AddComponentPool(ComponentPool* pool) {
    if (!pool || pool->poolName.empty()) return;
    pool->GetNode().SetParent(NodeHandle());
    pool->GetNode().SetActive(false);
    // Names are not checked for duplicates; a later pool hides an earlier one of the same name in
    // GetComponentPool.
    m_ComponentPools.emplace_back(pool);
}

bool UIRoot::RemoveComponentPool(const std::string& poolName) {
    for (auto it = m_ComponentPools.rbegin(); it != m_ComponentPools.rend(); ++it) {
        if (!*it || (*it)->poolName != poolName) continue;
        (*it)->ClearCache();
        // Removes one pool per call, the newest of that name, so an older one of the same name
        // becomes visible again. Returning at once avoids using the invalidated iterator.
        m_ComponentPools.erase(std::next(it).base());
        return true;
    }
    return false;
}

ComponentPool* UIRoot::NewUIWindowPool(const std::string& poolName, engine::Node* uiWindowGo) {
    engine::Handle<engine::Node> poolNode = engine::Node::Create(poolName + "Pool", NodeHandle());
    poolNode->SetActive(false);
    ComponentPool& pool = poolNode->Add<ComponentPool>();
    pool.poolName = poolName;
    AddComponentPool(&pool);
    // Without a given window a bare template is built from a rect, a group and the window
    // component.
    if (!uiWindowGo) {
        engine::Handle<engine::Node> made = engine::Node::Create(poolName, poolNode);
        made->Add<engine::UiRect>();
        // The group is the window's hit tester: a closing window stops taking taps at once.
        made->Add<engine::UiGroup>();
        made->Add<UIWindow>();
        uiWindowGo = made.Get();
    }
    uiWindowGo->SetParent(poolNode);
    // Stretched after the move, so that the rect fills its new parent.
    if (engine::UiRect* rect = uiWindowGo->Find<engine::UiRect>()) rect->Stretch();
    pool.prefabAsset = uiWindowGo;
    return &pool;
}

UIWindow* UIRoot::NewUIWindowForAssetKey(const std::string& assetKey, engine::Node& parentForUIWindow,
                                         bool useDefaultIfMiss) {
    const UIViewConfig* config = nullptr;
    std::string templateName;
    if (TryGetUIViewConfig(assetKey, config)) {
        templateName = config->WindowTemplate;
    } else if (!useDefaultIfMiss) {
        return nullptr;
    }
    // An empty template name, from the configuration or for want of one, gives the first pool. A
    // name that is set but has no pool is an error below and does not fall back to the default.
    ComponentPool* pool = GetComponentPool(templateName);
    if (pool) {
        // The window must be told the template it really came from: with no configuration and a
        // first pool named "Popup", Init receives "Popup" and not an empty name.
        templateName = pool->poolName;
    } else if (templateName.empty()) {
        // Reached when there is no usable first pool. The new pool is added to the list, so later
        // windows find it there.
        pool = NewUIWindowPool(kDefaultWindowTemplate, nullptr);
        templateName = kDefaultWindowTemplate;
    }
    if (!pool) {
        engine::LogError("Miss UIWindowPool:{} For AssetKey:{}", templateName, assetKey);
        return nullptr;
    }
    UIWindow* window = pool->GetObject<UIWindow>(&parentForUIWindow);
    if (!window) {
        engine::LogError("Get Instance Fail from UIWindowPool:{}", templateName);
        return nullptr;
    }
    window->Init(assetKey, templateName);
    return window;
}

}  // namespace Qv::RDCenter::Vista
