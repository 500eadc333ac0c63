// Windows and views placed in a scene under the root's layers, and the hand-over between two roots.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/CanvasCamera.h"
#include "engine/scene/World.h"
#include "framework/extensions/TransformUtil.h"
#include "framework/util/MathUtil.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

namespace {

/// The nearest branch node above a node, the node itself excluded.
UIBranchNode* BranchNodeAbove(const engine::Node& node) {
    // A node without a parent has nothing above it, so the result is null and DoAddOrphanUIView
    // declines the view.
    engine::Node* parent = node.Parent();
    return parent ? parent->FindInParents<UIBranchNode>() : nullptr;
}

// Empty text counts as blank too, since all_of holds for an empty range. The unsigned char
// parameter keeps bytes above 127 within the range that isspace accepts.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Looks at direct children only, in child order, and returns inactive views as well, which the
// callers that sort out switched-off views rely on.
UIViewBase* UIWindow::FirstChildView() const {
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
        if (UIViewBase* view = GetNode().Child(i).Find<UIViewBase>()) return view;
    }
    return nullptr;
}

// Sorts out a window placed in the scene; one whose init phase has left 0 is already in use and is
// left alone.
void UIWindow::Start() {
    UIRoot* root = UIRoot::Instance();
    if (_initPhase != 0 || !root) return;
    UIViewBase* view = FirstChildView();
    // The view goes back before its window, so the window enters its template pool without this
    // view inside it. Clearing the pointer then sends the window to its pool below.
    if (view && !view->GetNode().ActiveSelf()) {
        root->RecycleUIViewInstanceToPool(view);
        view = nullptr;
    }
    // A placed window with an active view is adopted through that view.
    if (!view) root->RecycleUIWindowInstanceToPool(this);
}

// Queues the view's surroundings instead of adopting at once. AdoptOrphanViews looks through the
// children of the queued node, so for a view inside a placed window the window's own parent is
// queued: both Layer > View and Layer > Window > View queue Layer.
void UIViewBase::Start() {
    if (_uiWindow) return;
    UIRoot* root = UIRoot::Instance();
    engine::Node* parent = GetNode().Parent();
    if (!root || !parent) return;
    if (UIWindow* window = parent->Find<UIWindow>()) {
        if (window->initPhase() != 0) return;
        parent = parent->Parent();
        if (!parent) return;
    }
    root->AddOrphanUIViewParent(parent);
}

void UILayer::RecycleChildrenInstances() {
    UIRoot* root = _uiRoot.Get();
    if (!root) return;
    // Runs from the last child to the first because recycling can move a child out of the layer,
    // which shifts only the children after it. With no children the test fails before the index is
    // used.
    for (std::size_t i = GetNode().ChildCount(); i-- > 0;) {
        engine::Node& child = GetNode().Child(i);
        if (UIWindow* window = child.Find<UIWindow>()) {
            // Active children stay where they are; only switched-off ones become stock for the
            // pools.
            if (child.ActiveSelf()) continue;
            if (UIViewBase* view = window->FirstChildView()) root->RecycleUIViewInstanceToPool(view);
            root->RecycleUIWindowInstanceToPool(window);
        } else if (UIViewBase* view = child.Find<UIViewBase>(); view && !child.ActiveSelf()) {
            root->RecycleUIViewInstanceToPool(view);
        }
    }
}

void UIRoot::RecycleUIViewInstanceToPool(UIViewBase* view) {
    if (!view) return;
    const std::string key =
        view->assetKey().empty() ? StringExt::TrimEngineObjName(view->GetNode().Name()) : view->assetKey();
    // Passing false keeps this look-up from making an empty pool, so that a missing pool can be
    // built around this very view below.
    if (EngineObjectPool* pool = GetViewObjPool(key, false)) {
        pool->ReleaseObject(&view->GetNode());
        return;
    }
    // The new pool is listed by name but not yet mapped to the key; the next GetViewObjPool for
    // the key maps it and sets its cache limit.
    NewScenitPoolFromInstance(key, &view->GetNode());
}

void UIRoot::RecycleUIWindowInstanceToPool(UIWindow* window) {
    if (!window) return;
    const std::string name = StringExt::TrimEngineObjName(window->GetNode().Name());
    // GetComponentPool answers an empty name with the first pool, so the name is compared again: a
    // window is released only to a pool of exactly its own name.
    if (ComponentPool* pool = GetComponentPool(name); pool && pool->poolName == name) {
        pool->ReleaseObject(window);
        return;
    }
    NewComponentPoolFromInstance(name, window);
}

ComponentPool* UIRoot::NewComponentPoolFromInstance(const std::string& poolName, UIWindow* templateWindow) {
    if (!templateWindow) return nullptr;
    // A live pool of the same name ends the call before anything is changed, so the window stays
    // where it was.
    for (const auto& pool : m_ComponentPools) {
        if (pool && pool->poolName == poolName) return nullptr;
    }
    templateWindow->GetNode().SetActive(false);
    engine::Handle<engine::Node> node = engine::Node::Create(poolName + "Pool", NodeHandle());
    node->SetActive(false);
    ComponentPool& pool = node->Add<ComponentPool>();
    pool.poolName = poolName;
    // The window itself becomes the template, not a copy, and must live as long as the pool hands
    // out instances. For the name "Popup" the node is called "PopupPool" while poolName stays
    // "Popup".
    pool.prefabAsset = templateWindow->NodeHandle();
    templateWindow->GetNode().SetParent(node);
    m_ComponentPools.emplace_back(&pool);
    return &pool;
}

void UIRoot::AddOrphanUIViewParent(engine::Node* parent) {
    if (!parent) return;
    const auto same = [parent](const engine::Handle<engine::Node>& held) { return held.Get() == parent; };
    // Several views under one parent queue it once, because adoption handles all of its children
    // in one go.
    if (std::none_of(_delayAddOrphanParents.begin(), _delayAddOrphanParents.end(), same)) {
        _delayAddOrphanParents.emplace_back(parent);
    }
}

void UIRoot::AdoptOrphanViews() {
    if (_delayAddOrphanParents.empty()) return;
    std::vector<engine::Node*> live;
    for (const auto& held : _delayAddOrphanParents) {
        if (held) live.push_back(held.Get());
    }
    if (live.empty()) {
        _delayAddOrphanParents.clear();
        return;
    }
    // Takes the parent that CompareHierarchy orders first, whatever order the parents were queued
    // in, so the opening order does not depend on which view started first.
    engine::Node* taken = live.front();
    for (engine::Node* other : live) {
        if (TransformUtil::CompareHierarchy(other, taken) < 0) taken = other;
    }
    // The parent leaves the queue before its views are adopted, so a parent queued again during
    // adoption is kept for a later update. Dead entries go with it.
    std::erase_if(_delayAddOrphanParents,
                  [taken](const engine::Handle<engine::Node>& held) { return !held || held.Get() == taken; });
    // Views are collected before the first is adopted, since adoption adds windows and moves views
    // under this same parent. Handles are held because opening one view may destroy another.
    std::vector<engine::Handle<UIViewBase>> views;
    for (std::size_t i = 0; i < taken->ChildCount(); ++i) {
        engine::Node& child = taken->Child(i);
        if (UIViewBase* view = child.Find<UIViewBase>()) {
            views.emplace_back(view);
        } else if (UIWindow* window = child.Find<UIWindow>(); window && window->initPhase() == 0) {
            if (UIViewBase* inner = window->FirstChildView()) views.emplace_back(inner);
        }
    }
    for (const auto& view : views) {
        if (!view) continue;
        engine::Node* viewParent = view->GetNode().Parent();
        // The second argument is the placed window around the view, or null when the view stands
        // alone and needs a new one.
        DoAddOrphanUIView(view.Get(), viewParent ? viewParent->Find<UIWindow>() : nullptr);
    }
}

UIWindow* UIRoot::DoAddOrphanUIView(UIViewBase* uiViewBase, UIWindow* orphanWindow) {
    // A view that already has a window is refused, so meeting it a second time does not wrap it
    // twice.
    if (!uiViewBase || uiViewBase->uiWindow()) return nullptr;
    if (orphanWindow && orphanWindow->initPhase() != 0) return nullptr;
    // With a placed window the search starts above that window, so nothing on the window's own
    // node can be picked as the branch it opens in.
    UIBranchNode* node = BranchNodeAbove(orphanWindow ? orphanWindow->GetNode() : uiViewBase->GetNode());
    if (!node) return nullptr;
    const std::string key = !uiViewBase->assetKey().empty() && !IsBlank(uiViewBase->assetKey())
                                ? uiViewBase->assetKey()
                                : StringExt::TrimEngineObjName(uiViewBase->GetNode().Name());
    UIWindow* window = orphanWindow;
    if (!window) {
        engine::Node* parent = uiViewBase->GetNode().Parent();
        // The window is made under the view's present parent and the view then moves into it, so
        // the branch node found above still applies. The true lets keys without configuration use
        // the default template.
        window = parent ? NewUIWindowForAssetKey(key, *parent, true) : nullptr;
        if (!window) {
            engine::LogError("New UIWindow For AssetKey:{} Failed.", key);
            return nullptr;
        }
        uiViewBase->GetNode().SetParent(window->NodeHandle());
    } else {
        // A placed window came from no template, hence the empty name. A pooled one was already
        // initialised by NewUIWindowForAssetKey.
        window->Init(key, "");
    }
    // The view is handed over before the open, so the window has its view from the start.
    window->_nativeView = uiViewBase;
    DoOpenUIWindow(window, node);
    return window;
}

bool UIRoot::MergeOtherUIRoot(UIRoot* otherRoot) {
    if (!otherRoot || otherRoot == this || _initPhase == 0 || otherRoot->_initPhase != 0) return false;
    // Template pools of names this root lacks are adopted whole; the rest give their kept instances over.
    for (const auto& pool : otherRoot->m_ComponentPools) {
        if (!pool) continue;
        if (ComponentPool* own = GetComponentPool(pool->poolName); own && own->poolName == pool->poolName) {
            // Each pass must take child 0 off the other pool's node, or the loop would not end.
            // The other pool's template is not a spare window, so it is only moved across and not
            // released as an instance.
            while (pool->GetNode().ChildCount() > 0) {
                engine::Node& kept = pool->GetNode().Child(0);
                if (UIWindow* window = kept.Find<UIWindow>(); window && &kept != pool->prefabAsset.Get()) {
                    own->ReleaseObject(window);
                } else {
                    kept.SetParent(own->NodeHandle());
                }
            }
        } else {
            AddComponentPool(pool.Get());
        }
    }
    otherRoot->m_ComponentPools.clear();
    for (const auto& pool : otherRoot->m_ObjectPools) {
        if (!pool) continue;
        const bool named = std::any_of(m_ObjectPools.begin(), m_ObjectPools.end(),
                                       [&pool](const auto& own) { return own && own->poolName == pool->poolName; });
        // Where both roots have a view pool of one name, this root keeps its own and does not take
        // the other.
        if (named) continue;
        pool->GetNode().SetParent(NodeHandle());
        m_ObjectPools.push_back(pool);
    }
    otherRoot->m_ObjectPools.clear();
    // The contents of the other root's layers move into this root's layers of the same names and are pooled.
    for (const auto& layer : otherRoot->uiLayers()) {
        if (!layer || layer->initPhase() != 0) continue;
        UILayer* own = GetUILayer(layer->GetFixName());
        if (!own) continue;
        while (layer->GetNode().ChildCount() > 0) layer->GetNode().Child(0).SetParent(own->NodeHandle());
        // Pools only the inactive children just moved in; active ones remain under this layer.
        own->RecycleChildrenInstances();
    }
    return true;
}

void UIRoot::OnCreate() {
    UIRoot* old = _Instance.Get();
    if (old == this || !old || old->_releasePhase != 0) return;
    // Absorbing needs an initialised root taking one that is not: a new root is never initialised yet.
    MergeOtherUIRoot(old);
    // A root that survives scene loads would stay active beside the new one, so it is switched off
    // together with its canvas camera. One that goes with its scene is left as it is.
    if (!old->m_DestroyOnLoad) {
        old->GetNode().SetActive(false);
        if (engine::CanvasCamera* binding = old->GetNode().Find<engine::CanvasCamera>(); binding && binding->camera) {
            binding->camera->GetNode().SetActive(false);
        }
    }
    // It initialises at its first use, once its scene is in place: at the latest when it starts.
    _Instance = this;
}

}  // namespace Qv::RDCenter::Vista
