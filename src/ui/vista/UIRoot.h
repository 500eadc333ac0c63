#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/device/Device.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "framework/collections/LRUCache.h"
#include "framework/events/EngineEvents.h"
#include "framework/pool/ComponentPool.h"
#include "framework/pool/EngineObjectPool.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIViewConfig.h"
#include "ui/vista/ViewAssetLoader.h"

namespace Qv::RDCenter::Vista {

class CutOutDummy;
class SafeAreaDummy;
class UIBranchNode;
class UIViewBase;
class UIWindow;
class UIWindowContainer;

/// The root of the window tree: its layers, the pools of windows and views, and the frame update that attaches
/// views, runs queued view methods, finishes delayed closes and recycles closed windows.
class UIRoot : public engine::Behaviour {
public:
    static constexpr float kDefaultDelayCloseTimeOut = 3;
    static constexpr int kDefaultViewObjMaxCache = 8;

    UIRoot();
    ~UIRoot() override;

    /// The view configuration tables, consulted from the last to the first.
    std::vector<engine::Handle<engine::Component>> m_UIViewConfigTables;
    bool m_DestroyViewOnSceneExit = true;
    std::string m_DefaultOpenLayerName = "Normal";
    /// The layers in the order that searches, depths and sorting orders follow.
    std::vector<engine::Handle<UILayer>> m_UILayers;
    int m_ViewObjMaxCache = kDefaultViewObjMaxCache;
    float m_DelayCloseTimeOut = kDefaultDelayCloseTimeOut;
    /// When false the root's tree survives scene loads.
    bool m_DestroyOnLoad = false;
    /// The window template pools; the first one serves keys without a template of their own.
    std::vector<engine::Handle<ComponentPool>> m_ComponentPools;
    ENGINE_DERIVED_FIELDS(Behaviour, m_UIViewConfigTables, m_DestroyViewOnSceneExit, m_DefaultOpenLayerName, m_UILayers,
                          m_ViewObjMaxCache, m_DelayCloseTimeOut, m_DestroyOnLoad, m_ComponentPools)

    /// The live root; the first active root of the loaded scenes is initialised and becomes it. Null when none.
    static UIRoot* Instance();
    /// Where the safe area comes from; without a device it is the whole screen.
    static void SetDevice(const engine::Device* device);

    std::string ToString() const;
    virtual void Init();
    void Release();
    void OnCreate() override;
    void Start() override;
    void OnUpdate() override;
    void OnQuit() override;
    void OnDestroy() override;

    std::vector<engine::Handle<UILayer>>& uiLayers();
    int initPhase() const { return _initPhase; }
    int releasePhase() const { return _releasePhase; }
    bool isAppQuited() const { return _isAppQuited; }
    IViewAssetLoader* loadAssetAsyncAgent();
    void setLoadAssetAsyncAgent(IViewAssetLoader* loader) { _loadAssetAsyncAgent = loader; }
    /// The load agent the view pools load their templates through: the view loader above, as a load agent.
    ILoadAssetAsyncAgent* viewLoadAgent();
    engine::UiCanvas* canvas() const { return GetNode().Find<engine::UiCanvas>(); }
    engine::UiRect* rectXF() const { return GetNode().Find<engine::UiRect>(); }
    glm::vec2 screenSize() const;
    /// Which way up the screen is: the device's, or the screen's shape without one.
    engine::ScreenOrientation deviceOrient() const;
    /// The part of the screen nothing covers, in pixels with y upwards.
    engine::PixelRect safeArea() const { return DoGetSafeArea(); }
    virtual engine::PixelRect DoGetSafeArea() const;
    EngineEvent_Vector2 onScreenSizeChanged;
    /// The display's cut-outs in pixels with y upwards; only their overlay shows them, no fitting uses them.
    std::vector<engine::PixelRect> cutouts;
    /// Debug overlays of the screen and safe area, and of the cut-outs; made when first switched on.
    bool showSafeArea();
    void setShowSafeArea(bool on);
    bool showCutOuts();
    void setShowCutOuts(bool on);
    /// The overlays on a direct child of the root, looked for again while missing; null without one.
    SafeAreaDummy* safeAreaDummy();
    CutOutDummy* cutoutDummy();
    /// Whether the screen is that of a simulated device, as under the driver; asked of the device once and kept.
    bool useDeviceSimulation();

    // The tree.
    UIWindow* OpenUIWindow(const std::string& assetKey, UIBranchNode* hasWindowContainer, engine::Node* parent);
    bool DoOpenUIWindow(UIWindow* window, UIBranchNode* node);
    void CloseUIWindow(UIWindow* uiWindow);
    void DoCloseUIWindow(UIWindow* uiWindow, bool trimLayer);
    void CloseAllChildUIWindows(UIWindowContainer* windowContainer);
    void CancelDelayCloseUIWindow(UIWindow* uiWindow);
    void MarkWindowToInvokeViewMethod(int uiWindowID) { _invokeOpenedViewMethodWindows.insert(uiWindowID); }
    UIWindow* FindOpenedWindow(int internalID) const;

    // Look-ups.
    UILayer* GetUILayer(const std::string& layerName);
    UIWindow* GetUIWindowInLayer(const std::string& assetKey, int windowIndex = -1,
                                 const std::optional<std::string>& layerName = std::nullopt);
    std::optional<std::vector<UIWindow*>> GetUIWindowListInLayer(
        const std::string& assetKey, const std::optional<std::string>& layerName = std::nullopt);

    // Configuration.
    bool TryGetUIViewConfig(const std::string& assetKey, const UIViewConfig*& viewConfig);
    std::string TranslateToAssetPath(const std::string& assetKey);

    // View pools.
    EngineObjectPool* GetViewObjPool(const std::string& assetKey, bool create);
    void AddViewObjPool(const std::string& assetKey, EngineObjectPool* pool);
    /// The newest live view pool named by the key, mapped or not; null without one.
    EngineObjectPool* GetEngineObjectPool(const std::string& assetKey) const;
    bool RemoveViewObjPool(const std::string& assetKey);
    bool doRemoveViewObjPool(const std::string& assetKey);
    bool RemoveViewObjPoolIfNoCache(const std::string& assetKey);
    EngineObjectPool* NewScenitPoolFromInstance(const std::string& assetKey, engine::Node* templateObject);
    const Qv::RDCenter::LRUCache<std::string>& viewObjPoolLRU() const { return _viewObjPoolLRU; }

    // Live views per key.
    std::string RegisterActiveUIViews(UIViewBase* view, const std::string& assetKey, bool force);
    void UnregisterActiveUIViews(UIViewBase* view);
    UIViewBase* GetRegisterTemplateUIView(const std::string& assetKey);

    // Window template pools.
    ComponentPool* GetComponentPool(const std::string& poolName);
    void AddComponentPool(ComponentPool* pool);
    bool RemoveComponentPool(const std::string& poolName);
    ComponentPool* NewUIWindowPool(const std::string& poolName, engine::Node* uiWindowGo);
    UIWindow* NewUIWindowForAssetKey(const std::string& assetKey, engine::Node& parentForUIWindow,
                                     bool useDefaultIfMiss);

    // Views placed in a scene.
    /// Queues a parent whose placed views wait to be wrapped into windows; one parent is adopted per frame update.
    void AddOrphanUIViewParent(engine::Node* parent);
    /// Wraps a placed view into a window (the placed window itself when given) and opens it on top of the
    /// nearest branch node's stack. Null when the view cannot be adopted.
    UIWindow* DoAddOrphanUIView(UIViewBase* uiViewBase, UIWindow* orphanWindow);
    /// Gives a view object back to its key's pool, making the pool from it when there is none.
    void RecycleUIViewInstanceToPool(UIViewBase* view);
    /// Gives a window back to the template pool of its trimmed name, making the pool from it when there is none.
    void RecycleUIWindowInstanceToPool(UIWindow* window);
    ComponentPool* NewComponentPoolFromInstance(const std::string& poolName, UIWindow* templateWindow);
    /// Absorbs a root that is not initialised into this initialised one: its pools and its layers' contents join
    /// this root's of the same names. False, changing nothing, unless this root is initialised and the other not.
    bool MergeOtherUIRoot(UIRoot* otherRoot);
    std::size_t waitingOrphanParents() const { return _delayAddOrphanParents.size(); }

    // Stacking across layers.
    void onUILayerSortOrderCapacity(UILayer* uiLayer);
    void onUILayerPlaneCapacity(UILayer* uiLayer);

private:
    struct DelayCloseUIWindowOption {
        int uiWindow = 0;
        double triggerStamp = 0;
        std::optional<std::string> animateName;
        float delayTimeOut = 0;
        engine::ListenerId listener = 0;
    };

    void AdoptOrphanViews();
    void AttachViews();
    bool AttachView(UIWindow& window);
    void FlushViewMethods();
    void WatchScreenSize();
    void RunDelayedCloses();
    void RecycleWindows();
    void Recycle(UIWindow& window);
    void DoOnScreenSizeChanged(float width, float height);
    void OnSceneUnloaded(const std::string& name);
    friend class UIWindow;
    void onWindowLoadViewAssetDone(int windowId);
    /// Takes the window's pending view load handler off its key's pool.
    void RemoveViewLoadHandler(int windowId, const std::string& assetKey);
    void onUIWindowAnimateComplete(engine::Object* mandator, const std::string& animateName);
    void RemoveCloseListener(const DelayCloseUIWindowOption& option);
    void onDiscardingOldestItem(const std::string& key);
    double RealNow() const;

    static engine::Handle<UIRoot> _Instance;
    static const engine::Device* device_;

    int _initPhase = 0;
    int _releasePhase = 0;
    bool _isAppQuited = false;
    bool _layersCollected = false;
    IViewAssetLoader* _loadAssetAsyncAgent = nullptr;
    std::unique_ptr<IViewAssetLoader> _defaultLoader;
    ViewAssetLoadAgent _viewLoadAgent;
    std::vector<engine::Handle<EngineObjectPool>> m_ObjectPools;
    std::map<std::string, engine::Handle<EngineObjectPool>> _viewObjPools;
    /// The load handler each window waiting for its view has on its key's pool.
    std::map<int, EngineObjectPool::LoadHandlerId> _viewLoadHandlers;
    Qv::RDCenter::LRUCache<std::string> _viewObjPoolLRU;
    std::vector<DelayCloseUIWindowOption> _delayCloseUIWindowOptions;
    std::map<int, engine::Handle<UIWindow>> _openedWindows;
    std::vector<engine::Handle<UIWindow>> _delayRecycleWindows;
    std::vector<int> _delayViewOpenWindows;
    std::set<int> _invokeOpenedViewMethodWindows;
    std::map<std::string, engine::Handle<UIViewBase>> _activeUIViews;
    glm::vec2 _lastScreenSize{0};
    engine::ListenerId _sceneUnloadedListener = 0;
    std::optional<bool> _useDeviceSimulation;
    engine::Handle<SafeAreaDummy> _safeAreaDummy;
    engine::Handle<CutOutDummy> _cutoutDummy;
    /// Parents of placed views waiting for adoption.
    std::vector<engine::Handle<engine::Node>> _delayAddOrphanParents;
    /// Windows inside their close, which a second close leaves alone.
    std::set<int> _closingWindows;
};

}  // namespace Qv::RDCenter::Vista
