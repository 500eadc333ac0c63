/*
 * Runs the window tree: opens windows into containers, attaches their views, closes them and
 * recycles windows and views through pools. The work is spread over time: opening registers a
 * window and queues its id, OnUpdate attaches the view once its asset is there, closing may first
 * wait for an animation, and a closed window is recycled by a later step of the update. The open
 * and close queues hold internal ids, so an entry whose window has closed meanwhile is simply not
 * found. Init has to come first, which Instance() sees to, and once Release has begun the update
 * does nothing.
 */
#include "ui/vista/UIRoot.h"
#include "ui/vista/SafeAreaDummy.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "framework/extensions/TransformExt.h"
#include "ui/vista/IAnimatePlayer.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/UIWindowContainer.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(UIRoot)

engine::Handle<UIRoot> UIRoot::_Instance;
const engine::Device* UIRoot::device_ = nullptr;

namespace {
constexpr float kScreenChangeEpsilon = 1e-10f;
constexpr glm::vec2 kFallbackScreen{720, 1280};
}  // namespace

UIRoot::UIRoot() = default;
UIRoot::~UIRoot() = default;

// Returns the cached root while it is not released, otherwise the first such root in the world, or
// null. Both paths call Init, which returns at once when it has already begun, so whoever asks
// first sets the root up.
UIRoot* UIRoot::Instance() {
    if (UIRoot* live = _Instance.Get(); live && live->_releasePhase == 0) {
        live->Init();
        return live;
    }
    _Instance = nullptr;
    if (!engine::World::Exists()) return nullptr;
    for (UIRoot* root : engine::World::Current().FindAll<UIRoot>()) {
        if (root->_releasePhase != 0) continue;
        _Instance = root;
        root->Init();
        return root;
    }
    return nullptr;
}

void UIRoot::SetDevice(const engine::Device* device) {
    device_ = device;
}

bool UIRoot::useDeviceSimulation() {
    // The answer is taken on the first call and kept; a device set after that does not change it.
    if (!_useDeviceSimulation) _useDeviceSimulation = device_ && device_->Simulated();
    return *_useDeviceSimulation;
}

std::string UIRoot::ToString() const {
    return TransformExt::GetPathInHierarchy(&GetNode()).value_or(GetNode().Name());
}

// Called for its effect: Instance() finds and initialises a root. If another live root is cached
// already, that one is used and this one is left as it is.
void UIRoot::Start() {
    Instance();
}

std::vector<engine::Handle<UILayer>>& UIRoot::uiLayers() {
    // A list filled beforehand wins; otherwise the direct children are searched, once. The order
    // of the list matters, since the two capacity methods at the end push values from each layer
    // to those after it.
    if (m_UILayers.empty() && !_layersCollected) {
        _layersCollected = true;
        for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
            if (UILayer* layer = GetNode().Child(i).Find<UILayer>()) m_UILayers.emplace_back(layer);
        }
    }
    return m_UILayers;
}

void UIRoot::Init() {
    if (_initPhase != 0) return;
    // Set before the other steps, so that a call to Instance() from within them does not start
    // Init again.
    _initPhase = 1;
    if (!m_DestroyOnLoad && engine::World::Exists()) {
        // The top of the hierarchy is what gets kept, not this node, as the root may sit below
        // other nodes.
        engine::Node& top = GetNode().Root();
        if (top.GetScene() != &engine::World::Current().PersistentScene()) top.KeepAcrossScenes();
    }
    const glm::vec2 size = screenSize();
    DoOnScreenSizeChanged(size.x, size.y);
    UIWindow::_Gen_Internal_ID = 0;
    std::vector<engine::Handle<UILayer>>& layers = uiLayers();
    // Goes backwards so that erasing a dead entry does not shift the ones still to be visited.
    for (std::size_t i = layers.size(); i-- > 0;) {
        if (!layers[i]) {
            layers.erase(layers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        layers[i]->_uiRoot = this;
        layers[i]->Init();
    }
    // Inactive windows and views placed under the layers become the first contents of their pools.
    for (std::size_t i = layers.size(); i-- > 0;) {
        if (layers[i]) layers[i]->RecycleChildrenInstances();
    }
    // Tables assigned beforehand win here too; the components on this node are searched only when
    // there are none.
    if (m_UIViewConfigTables.empty()) {
        for (std::size_t i = 0; i < GetNode().ComponentCount(); ++i) {
            engine::Component& component = GetNode().ComponentAt(i);
            if (dynamic_cast<IViewConfigTable*>(&component)) m_UIViewConfigTables.emplace_back(&component);
        }
    }
    _initPhase = 3;
    // The callback holds a handle, so a discard that comes after the root is gone does nothing.
    _viewObjPoolLRU.DiscardingOldestItem.push_back(
        [self = engine::Handle<UIRoot>(this)](const auto&, const EventArgs_TObject<std::string>& args) {
            if (self) self->onDiscardingOldestItem(args.arg);
        });
    if (engine::World::Exists()) {
        _sceneUnloadedListener = engine::World::Current().Scenes().unloaded.Add(
            *this, [this](const std::string& name) { OnSceneUnloaded(name); });
    }
}

// Order matters. Windows close first, while layers and containers are still there; the pools are
// emptied next; the queues are cleared last, because closing has just added windows to
// _delayRecycleWindows. Phase 1 keeps DoCloseUIWindow from putting views back into pools that are
// about to be emptied.
void UIRoot::Release() {
    if (_initPhase == 0 || _releasePhase != 0) return;
    _releasePhase = 1;
    // The scene listener is bound to the root and ignores a released root; the world may be going down already.
    for (std::size_t i = m_UILayers.size(); i-- > 0;) {
        if (m_UILayers[i]) CloseAllChildUIWindows(&m_UILayers[i]->GetWindowContainer());
    }
    for (const auto& pool : m_ComponentPools) {
        if (pool) pool->ClearCache();
    }
    m_ComponentPools.clear();
    // The pools' objects are inactive, so their destroy hooks never run: their loads go back here.
    for (const auto& pool : m_ObjectPools) {
        if (!pool) continue;
        pool->ClearCache();
        pool->UnloadAsset();
    }
    _viewObjPools.clear();
    _viewLoadHandlers.clear();
    _viewObjPoolLRU.DiscardingOldestItem.clear();
    _viewObjPoolLRU.Clear();
    _openedWindows.clear();
    _delayRecycleWindows.clear();
    _delayCloseUIWindowOptions.clear();
    _delayViewOpenWindows.clear();
    _invokeOpenedViewMethodWindows.clear();
    _activeUIViews.clear();
    _delayAddOrphanParents.clear();
    onScreenSizeChanged.Clear();
    // The phase stays at 2, so Instance() passes over this root and looks for another.
    _releasePhase = 2;
    if (_Instance.Get() == this) _Instance = nullptr;
    _initPhase = 0;
}

void UIRoot::OnQuit() {
    // Quitting may be followed by OnDestroy; the flag lets the release happen at the first of the
    // two.
    if (_isAppQuited) return;
    _isAppQuited = true;
    Release();
}

void UIRoot::OnDestroy() {
    if (!_isAppQuited) Release();
}

IViewAssetLoader* UIRoot::loadAssetAsyncAgent() {
    // A loader that is already set wins. When there is no default library nothing is remembered,
    // so a later call can still find one.
    if (!_loadAssetAsyncAgent) {
        if (engine::TemplateLibrary* library = TemplateViewAssetLoader::DefaultLibrary()) {
            _defaultLoader = std::make_unique<TemplateViewAssetLoader>(*library);
            _loadAssetAsyncAgent = _defaultLoader.get();
        }
    }
    return _loadAssetAsyncAgent;
}

ILoadAssetAsyncAgent* UIRoot::viewLoadAgent() {
    // Handed over on every call, so that a loader set since the last one takes effect.
    _viewLoadAgent.SetLoader(loadAssetAsyncAgent());
    return &_viewLoadAgent;
}

glm::vec2 UIRoot::screenSize() const {
    const engine::UiSystem* ui = engine::UiSystem::Current();
    return ui ? ui->ScreenSize() : kFallbackScreen;
}

engine::ScreenOrientation UIRoot::deviceOrient() const {
    if (device_) return device_->Orientation();
    const glm::vec2 screen = screenSize();
    // Without a device the shape of the screen decides, and a square one counts as portrait.
    return screen.y >= screen.x ? engine::ScreenOrientation::Portrait : engine::ScreenOrientation::LandscapeLeft;
}

engine::PixelRect UIRoot::DoGetSafeArea() const {
    const glm::vec2 screen = screenSize();
    if (!device_) return {0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    // The device counts from the top; the window system counts from the bottom.
    engine::PixelRect area = device_->SafeArea();
    // On a screen 1280 high, an area that starts 80 from the top and is 1180 high ends 20 above
    // the bottom, so y becomes 1280 - (80 + 1180) = 20.
    area.y = static_cast<int>(screen.y) - (area.y + area.height);
    return area;
}

namespace {

/// The overlay of that kind on a direct child of the root, kept in `cached` once found.
template <class Dummy>
Dummy* DummyOnChild(engine::Node& root, engine::Handle<Dummy>& cached) {
    // If the overlay has been destroyed the handle is empty, and the children are searched again.
    if (cached) return cached.Get();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (Dummy* found = root.Child(i).Find<Dummy>()) {
            cached = engine::Handle<Dummy>(found);
            return found;
        }
    }
    return nullptr;
}

}  // namespace

SafeAreaDummy* UIRoot::safeAreaDummy() {
    return DummyOnChild(GetNode(), _safeAreaDummy);
}

CutOutDummy* UIRoot::cutoutDummy() {
    return DummyOnChild(GetNode(), _cutoutDummy);
}

bool UIRoot::showSafeArea() {
    SafeAreaDummy* dummy = safeAreaDummy();
    return dummy && dummy->GetNode().ActiveSelf();
}

bool UIRoot::showCutOuts() {
    CutOutDummy* dummy = cutoutDummy();
    return dummy && dummy->GetNode().ActiveSelf();
}

void UIRoot::setShowSafeArea(bool on) {
    SafeAreaDummy* dummy = safeAreaDummy();
    // The overlay is made the first time it is switched on; switching off one that does not exist
    // creates nothing.
    if (!dummy && on) dummy = SafeAreaDummy::CreateDummy(*this);
    if (dummy) dummy->GetNode().SetActive(on);
}

void UIRoot::setShowCutOuts(bool on) {
    CutOutDummy* dummy = cutoutDummy();
    if (!dummy && on) dummy = CutOutDummy::CreateDummy(*this);
    if (dummy) dummy->GetNode().SetActive(on);
}

double UIRoot::RealNow() const {
    return engine::World::Exists() ? engine::World::Current().GetClock().RealTime() : 0;
}

UIWindow* UIRoot::FindOpenedWindow(int internalID) const {
    const auto found = _openedWindows.find(internalID);
    return found == _openedWindows.end() ? nullptr : found->second.Get();
}

// The frame update: everything deferred happens here, each step over a queue swapped out first, so that what hooks
// queue meanwhile waits for the next frame.
void UIRoot::OnUpdate() {
    if (_initPhase == 0 || _releasePhase != 0) return;
    // The order lets work finish within one frame: a view attached here has its marked methods
    // flushed right after, and a window closed by RunDelayedCloses is already waiting when
    // RecycleWindows runs.
    AdoptOrphanViews();
    AttachViews();
    FlushViewMethods();
    WatchScreenSize();
    RunDelayedCloses();
    RecycleWindows();
}

void UIRoot::AttachViews() {
    const std::vector<int> queued = std::exchange(_delayViewOpenWindows, {});
    for (int id : queued) {
        UIWindow* window = FindOpenedWindow(id);
        // Skips windows that closed after being queued and those that already have a view, so an
        // id queued twice attaches once.
        if (!window || window->initPhase() == 0 || window->viewObject()) continue;
        AttachView(*window);
    }
}

// Tries the sources in turn: the window's own template, a native view that is taken over rather
// than cloned, a pooled instance, an asynchronous load, and last a clone of a registered live
// view. True means the view is attached now; false means that a load is under way or that no
// source had one.
bool UIRoot::AttachView(UIWindow& window) {
    engine::Handle<engine::Node> windowNode = window.NodeHandle();
    if (window._userViewTemplate) {
        engine::Handle<engine::Node> copy = engine::Clone(*window._userViewTemplate, windowNode);
        copy->SetActive(true);
        window.SetViewObjThenOpen(copy.Get());
        return true;
    }
    if (UIViewBase* native = window._nativeView.Get()) {
        native->_uiWindow = &window;
        window.SetViewObjThenOpen(&native->GetNode());
        return true;
    }
    if (EngineObjectPool* pool = GetViewObjPool(window.assetKey, true)) {
        if (pool->CanGetObject()) {
            window.SetViewObjThenOpen(pool->GetInstance(&window.GetNode()));
            return true;
        }
        // A load that has answered without an asset is not asked for again.
        const IAsyncOperation* load = pool->loadAsyncOp();
        if (pool->CanLoadAsset() && !(load && load->IsDone())) {
            // The callback holds a handle to the window, so an answer that arrives after the
            // window is destroyed is dropped.
            const EngineObjectPool::LoadHandlerId handler =
                pool->LoadAssetAsync([owner = engine::Handle<UIWindow>(&window)](IAsyncOperation& operation) {
                    if (owner) owner->onLoadViewAssetAsyncDone(operation);
                });
            // Zero means no handler was registered, and the search goes on to the registered
            // views. Any other id is kept so that RemoveViewLoadHandler can withdraw it if the
            // window closes before the load answers.
            if (handler != 0) {
                _viewLoadHandlers[window.internalID] = handler;
                return false;
            }
        }
    }
    if (UIViewBase* live = GetRegisterTemplateUIView(window.assetKey)) {
        engine::Handle<engine::Node> copy = engine::Clone(live->GetNode(), windowNode);
        copy->SetActive(true);
        window.SetViewObjThenOpen(copy.Get());
        return true;
    }
    // Said once per opening: a view that cannot load is not asked for again.
    engine::LogError("Miss UIViewBase Asset For AssetKey:{}", window.assetKey);
    return false;
}

void UIRoot::onWindowLoadViewAssetDone(int windowId) {
    _viewLoadHandlers.erase(windowId);
    UIWindow* window = FindOpenedWindow(windowId);
    if (!window) return;
    if (!GetViewObjPool(window->assetKey, false)) {
        engine::LogError("[UIWindow] No Prefab Asset in Runtime Pool:{}", window->assetKey);
        return;
    }
    // The view is not attached here: the id is queued again, and the next AttachViews takes an
    // instance from the pool.
    _delayViewOpenWindows.push_back(windowId);
}

void UIRoot::RemoveViewLoadHandler(int windowId, const std::string& assetKey) {
    const auto found = _viewLoadHandlers.find(windowId);
    if (found == _viewLoadHandlers.end()) return;
    // The pool may be gone by now; the entry in the map is erased either way.
    if (EngineObjectPool* pool = GetViewObjPool(assetKey, false)) pool->RemoveLoadOnComplete(found->second);
    _viewLoadHandlers.erase(found);
}

void UIRoot::FlushViewMethods() {
    const std::set<int> marked = std::exchange(_invokeOpenedViewMethodWindows, {});
    for (int id : marked) {
        UIWindow* window = FindOpenedWindow(id);
        if (window && window->viewObject()) {
            window->FlushInvokingAllViewMethodsAfterOpen();
        } else {
            // A window still waiting for its view keeps its mark for the next frame.
            // DoCloseUIWindow removes the mark of one that closes first.
            _invokeOpenedViewMethodWindows.insert(id);
        }
    }
}

void UIRoot::WatchScreenSize() {
    const glm::vec2 size = screenSize();
    const glm::vec2 change = size - _lastScreenSize;
    // The squared length of the change is compared, so moves shorter than 0.00001 are ignored and
    // one pixel, with a square of 1, counts. Init stores the first size without raising the
    // signal; listeners have to read that one themselves.
    if (glm::dot(change, change) < kScreenChangeEpsilon) return;
    DoOnScreenSizeChanged(size.x, size.y);
    onScreenSizeChanged.Raise(size);
}

void UIRoot::DoOnScreenSizeChanged(float width, float height) {
    // Only a root without a canvas of its own has its rect placed and sized here; the size is
    // remembered in both cases.
    if (!canvas()) {
        if (engine::UiRect* rect = rectXF()) {
            GetNode().SetLocalPosition(glm::vec3(0));
            rect->SetSize({width, height});
        }
    }
    _lastScreenSize = {width, height};
}

void UIRoot::RunDelayedCloses() {
    if (_delayCloseUIWindowOptions.empty()) return;
    const std::vector<DelayCloseUIWindowOption> pending = std::exchange(_delayCloseUIWindowOptions, {});
    const double now = RealNow();
    for (const DelayCloseUIWindowOption& option : pending) {
        // An entry stamped at 10 with a timeout of 2 goes back on the queue at 11 and closes its
        // window at 12. A timeout of 0 closes at the next pass, which finished animations and
        // scene changes rely on.
        if (now - option.triggerStamp < option.delayTimeOut) {
            _delayCloseUIWindowOptions.push_back(option);
            continue;
        }
        if (UIWindow* window = FindOpenedWindow(option.uiWindow)) {
            // The entry has left the queue, so the cancelling inside DoCloseUIWindow would not
            // find it. The listener must also go before the close takes the view off the window,
            // since the player is reached through that view.
            RemoveCloseListener(option);
            DoCloseUIWindow(window, true);
        }
    }
}

void UIRoot::RecycleWindows() {
    if (_delayRecycleWindows.empty() || _releasePhase != 0) return;
    const std::vector<engine::Handle<UIWindow>> waiting = std::exchange(_delayRecycleWindows, {});
    for (const engine::Handle<UIWindow>& handle : waiting) {
        UIWindow* window = handle.Get();
        if (!window) continue;
        const int id = window->internalID;
        const bool queued =
            std::find(_delayViewOpenWindows.begin(), _delayViewOpenWindows.end(), id) != _delayViewOpenWindows.end();
        const bool closing =
            std::any_of(_delayCloseUIWindowOptions.begin(), _delayCloseUIWindowOptions.end(),
                        [id](const DelayCloseUIWindowOption& option) { return option.uiWindow == id; });
        // A window whose id is still queued for opening or closing waits, so that the pending step
        // does not meet a window already back in its pool.
        if (queued || closing) {
            _delayRecycleWindows.push_back(handle);
            continue;
        }
        Recycle(*window);
    }
}

void UIRoot::Recycle(UIWindow& window) {
    // Copied first, because the window may be reset or destroyed before the last line needs its
    // key.
    const std::string key = window.assetKey;
    window.Release();
    ComponentPool* pool = window.windowTemplate.empty() ? nullptr : GetComponentPool(window.windowTemplate);
    if (!pool) {
        // Without a pool, a window that names no template, or whose root is no longer initialised,
        // is destroyed. One that names a template becomes the start of a new pool for it.
        if (_initPhase == 0 || window.windowTemplate.empty()) {
            engine::Destroy(window.NodeHandle());
        } else {
            NewUIWindowPool(window.windowTemplate, &window.GetNode());
        }
    } else {
        // Settings changed while the window was open are put back from the template before the
        // pool can hand it out again.
        if (pool->prefabAsset) window.ResetToTemplate(pool->prefabAsset->Find<UIWindow>());
        pool->ReleaseObject(&window);
    }
    RemoveViewObjPoolIfNoCache(key);
}

void UIRoot::OnSceneUnloaded(const std::string& name) {
    if (_initPhase == 0 || !m_DestroyViewOnSceneExit || uiLayers().empty()) return;
    // Unloading any scene other than the active one leaves the windows alone.
    if (!engine::World::Exists() || engine::World::Current().Scenes().Active().Name() != name) return;
    const double now = RealNow();
    for (std::size_t i = m_UILayers.size(); i-- > 0;) {
        if (!m_UILayers[i]) continue;
        const auto windows = m_UILayers[i]->GetWindowContainer().childWindows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            UIWindow* window = it->Get();
            if (!window || window->initPhase() == 0) continue;
            if (UIViewBase* view = window->viewBehaviour(); view && view->keepAliveOnSceneChanged) continue;
            // Closing is left to RunDelayedCloses, with no animation, no delay and no listener. A
            // window whose view is not attached yet is queued as well, since it has nothing that
            // asks to stay.
            _delayCloseUIWindowOptions.push_back({window->internalID, now, std::nullopt, 0, 0});
        }
    }
}

UIWindow* UIRoot::OpenUIWindow(const std::string& assetKey, UIBranchNode* hasWindowContainer, engine::Node* parent) {
    if (!hasWindowContainer) return nullptr;
    // The window goes under the container's own node unless another parent is given. The caller
    // gets it back before its view is attached, which happens in a later AttachViews.
    if (!parent) parent = &hasWindowContainer->GetNode();
    UIWindow* window = NewUIWindowForAssetKey(assetKey, *parent, true);
    return DoOpenUIWindow(window, hasWindowContainer) ? window : nullptr;
}

bool UIRoot::DoOpenUIWindow(UIWindow* window, UIBranchNode* node) {
    if (!window || !node || window->initPhase() == 0) return false;
    node->GetWindowContainer().AppendWindow(window);
    window->setRaycasting(true);
    // Registered before the hooks run, so that FindOpenedWindow already knows the window when one
    // of them asks for it or closes it.
    _openedWindows[window->internalID] = window;
    node->CallOnChildWindowOpen(*window);
    window->OnWindowOpen();
    window->AnnounceIndex(window->windowIndex());
    _delayViewOpenWindows.push_back(window->internalID);
    _viewObjPoolLRU.Add(window->assetKey);
    return true;
}

void UIRoot::CloseUIWindow(UIWindow* uiWindow) {
    // A window that is closed already, or inside its own close, is left alone.
    if (!uiWindow || uiWindow->initPhase() == 0 || !FindOpenedWindow(uiWindow->internalID)) return;
    if (_closingWindows.contains(uiWindow->internalID)) return;
    // Taps are cut off first, for the window and for its view, so that nothing can be pressed
    // while the close animation plays.
    uiWindow->setRaycasting(false);
    UIViewBase* view = uiWindow->viewBehaviour();
    if (view) {
        if (engine::UiGroup* group = view->raycaster()) group->blocksRaycasts = false;
    }
    if (view && view->m_AnimateCloseUI) {
        if (IAnimatePlayer* player = view->animatePlayer()) {
            // The close animation is the last of the reserved ones: with 3 reserved, its index is
            // 2.
            const std::optional<std::string> name = player->GetAnimateNameAt(view->numberOfReserveAnimate() - 1);
            if (name && !name->empty() && view->CanPlayAnimate(*name)) {
                // Drops an earlier pending close, so a second request restarts the wait instead of
                // leaving two entries and two listeners.
                CancelDelayCloseUIWindow(uiWindow);
                const engine::ListenerId listener = player->onPlayComplete().Add(
                    *this, [this](IAnimatePlayer& completed, const std::string& animateName) {
                        onUIWindowAnimateComplete(completed.mandator(), animateName);
                    });
                // Queued before playing, so that an animation that completes at once finds its
                // entry. The timeout closes the window even if the completion never comes.
                _delayCloseUIWindowOptions.push_back(
                    {uiWindow->internalID, RealNow(), *name, m_DelayCloseTimeOut, listener});
                view->PlayAnimate(*name);
                return;
            }
            engine::LogWarning("{} PlayAnimateThenClose Fail. Close {} immediately", ToString(), uiWindow->ToString());
        }
    }
    DoCloseUIWindow(uiWindow, true);
}

void UIRoot::onUIWindowAnimateComplete(engine::Object* mandator, const std::string& animateName) {
    auto* view = dynamic_cast<UIViewBase*>(mandator);
    UIWindow* window = view ? view->uiWindow() : nullptr;
    if (!window || window->initPhase() == 0) return;
    for (auto it = _delayCloseUIWindowOptions.rbegin(); it != _delayCloseUIWindowOptions.rend(); ++it) {
        if (it->uiWindow == window->internalID && it->animateName == animateName) {
            // The window is not closed from inside the player's signal. The wait is set to zero
            // instead, and the next RunDelayedCloses removes the listener and closes it.
            it->delayTimeOut = 0;
            return;
        }
    }
}

// Works only while the window is open and still has its view, so it has to run before either is
// taken away. A listener of 0 marks a close that waits for no animation.
void UIRoot::RemoveCloseListener(const DelayCloseUIWindowOption& option) {
    UIWindow* window = FindOpenedWindow(option.uiWindow);
    UIViewBase* view = window ? window->viewBehaviour() : nullptr;
    if (IAnimatePlayer* player = view ? view->animatePlayer() : nullptr; player && option.listener != 0) {
        player->onPlayComplete().Remove(option.listener);
    }
}

void UIRoot::CancelDelayCloseUIWindow(UIWindow* uiWindow) {
    if (!uiWindow || _delayCloseUIWindowOptions.empty()) return;
    for (auto it = _delayCloseUIWindowOptions.rbegin(); it != _delayCloseUIWindowOptions.rend(); ++it) {
        if (it->uiWindow != uiWindow->internalID) continue;
        RemoveCloseListener(*it);
        RemoveViewLoadHandler(uiWindow->internalID, uiWindow->assetKey);
        // A reverse iterator's base lies one element further on, so it is advanced first: for the
        // last of three entries, next(it).base() points at index 2, the entry itself.
        _delayCloseUIWindowOptions.erase(std::next(it).base());
        return;
    }
}

void UIRoot::DoCloseUIWindow(UIWindow* uiWindow, bool trimLayer) {
    if (!uiWindow || uiWindow->initPhase() == 0) return;
    const int id = uiWindow->internalID;
    if (!FindOpenedWindow(id) || _closingWindows.contains(id)) return;
    // Hooks called below may ask to close the same window again; while its id is in this set, both
    // close methods turn such calls away.
    _closingWindows.insert(id);
    const std::string key = uiWindow->assetKey;
    // Whatever is still pending for the window is withdrawn before any hook runs: its load, its
    // delayed close and its queued attachment.
    RemoveViewLoadHandler(id, key);
    CancelDelayCloseUIWindow(uiWindow);
    std::erase(_delayViewOpenWindows, id);
    if (uiWindow->HasWindowContainer()) CloseAllChildUIWindows(&uiWindow->GetWindowContainer());
    UIBranchNode* holder = uiWindow->parentBranchNode();
    if (holder) holder->CallOnChildWindowClose(*uiWindow);
    UIViewBase* view = uiWindow->viewBehaviour();
    // With a canvas, the window is hidden before the close hooks run. Without one, the change is
    // announced first and the window is hidden after them.
    if (uiWindow->canvas() || uiWindow->viewCanvas()) {
        uiWindow->setVisible(false);
        if (view) view->CallOnViewClose();
        uiWindow->OnWindowClose();
    } else {
        uiWindow->AnnounceVisible(false);
        if (view) view->CallOnViewClose();
        uiWindow->OnWindowClose();
        uiWindow->setVisible(false);
    }
    uiWindow->_windowIndex = UIWindow::InvalidWindowIndex;
    if (holder) holder->GetWindowContainer().RemoveWindow(uiWindow, trimLayer);
    engine::Node* viewObject = uiWindow->viewObject();
    // The view is taken off before it goes back to its pool, so the recycled window does not hold
    // a view that another may be using.
    uiWindow->setViewObject(nullptr);
    if (view) view->_onViewOpenCalled = false;
    if (viewObject && _releasePhase == 0) {
        if (EngineObjectPool* pool = GetViewObjPool(key, true)) pool->ReleaseObject(viewObject);
    }
    _openedWindows.erase(id);
    _invokeOpenedViewMethodWindows.erase(id);
    // The window itself is recycled later, in RecycleWindows, as callers further up may still be
    // working with it.
    _delayRecycleWindows.emplace_back(uiWindow);
    _closingWindows.erase(id);
}

void UIRoot::CloseAllChildUIWindows(UIWindowContainer* windowContainer) {
    if (!windowContainer) return;
    // A copy of the list, because each close removes its window from the container while the loop
    // runs.
    const auto windows = windowContainer->childWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (*it) DoCloseUIWindow(it->Get(), false);
    }
}

void UIRoot::onUILayerSortOrderCapacity(UILayer* uiLayer) {
    const auto& layers = uiLayers();
    const auto at =
        std::find_if(layers.begin(), layers.end(), [uiLayer](const auto& layer) { return layer.Get() == uiLayer; });
    if (at == layers.end()) return;
    // With a base of 0 and capacities of 300 and 200, the next layer starts at 300 and the one
    // after it at 500. The walk ends at the first layer with another sorting layer id, so layers
    // that share an id must stand next to each other.
    int running = uiLayer->sortOrderBase() + uiLayer->GetWindowContainer().sortCapacity();
    for (auto it = std::next(at); it != layers.end(); ++it) {
        UILayer* next = it->Get();
        if (!next) continue;
        if (next->sortLayerID() != uiLayer->sortLayerID()) break;
        next->setSortOrderBase(running);
        running += next->GetWindowContainer().sortCapacity();
    }
}

void UIRoot::onUILayerPlaneCapacity(UILayer* uiLayer) {
    const auto& layers = uiLayers();
    const auto at =
        std::find_if(layers.begin(), layers.end(), [uiLayer](const auto& layer) { return layer.Get() == uiLayer; });
    if (at == layers.end()) return;
    // Depth runs downwards: from a distance of 0 with capacities of 100 and 50, the next layer
    // goes to -100 and the one after it to -150. Unlike the sorting orders, this passes through
    // all later layers whatever their sorting layer id.
    float running = uiLayer->planeDistance() - uiLayer->GetWindowContainer().planeCapacity();
    for (auto it = std::next(at); it != layers.end(); ++it) {
        UILayer* next = it->Get();
        if (!next) continue;
        next->setPlaneDistance(running);
        running -= next->GetWindowContainer().planeCapacity();
    }
}

}  // namespace Qv::RDCenter::Vista
