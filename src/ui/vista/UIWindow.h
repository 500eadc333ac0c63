#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiGroup.h"
#include "ui/vista/UIBranchNode.h"
#include "ui/vista/UIWindowUserData.h"
#include "ui/vista/VistaEvents.h"

namespace Qv::RDCenter {
class IAsyncOperation;
}

namespace Qv::RDCenter::Vista {

class UIViewBase;
class ISortCapacityUser;
class IPlaneCapacityUser;

/// A place in a stack of the window tree that hosts at most one view, opened and closed by asset key.
class UIWindow : public UIBranchNode {
public:
    static constexpr int InvalidWindowIndex = -10000;
    static constexpr int kDefaultSortCapacity = 2;
    static constexpr float kDefaultPlaneCapacity = 10;

    UIWindow();
    ~UIWindow() override;

    int _sortCapacity = kDefaultSortCapacity;
    float _planeCapacity = kDefaultPlaneCapacity;
    ENGINE_DERIVED_FIELDS(Behaviour, _sortCapacity, _planeCapacity)

    std::string GetFixName() const override { return assetKey; }
    std::string ToString() const;
    void onSortOrderBaseChanged(int sortingOrder) override;
    void Release() override;
    void OnDestroy() override;
    /// A window placed in a scene without an active view goes to its template pool.
    void Start() override;
    /// The first view on a direct child of the window object.
    UIViewBase* FirstChildView() const;

    // Hooks for derived window classes.
    virtual void OnWindowOpen() {}
    virtual void OnWindowIndex(int /*index*/) {}
    virtual void OnViewVisible(bool /*visible*/) {}
    virtual void OnWindowClose() {}

    /// Initialises a pooled window for a key; nothing for a window that is initialised already.
    void Init(const std::string& path, const std::string& templateName);
    using UIBranchNode::Init;

    std::string assetKey;
    std::string windowTemplate;
    int internalID = 0;

    /// The window's answer to a finished load of its view's template: its root queues it to take the view.
    void onLoadViewAssetAsyncDone(IAsyncOperation& operation);

    int windowIndex() const { return _windowIndex; }
    /// Moves the window within its parent's stack; -1 is the top.
    void setWindowIndex(int index);
    engine::Node* viewObject() const { return _viewObject.Get(); }
    UIViewBase* viewBehaviour() const;
    engine::UiCanvas* viewCanvas() const;
    /// The input hit tester: the group on the window object, whose raycasts it turns on and off.
    engine::UiGroup* raycaster() const { return GetNode().Find<engine::UiGroup>(); }
    void setRaycasting(bool on);

    /// True when the window and every window it is nested in are visible.
    bool isVisible();
    void setVisible(bool visible);
    void AnnounceVisible(bool visible);
    void AnnounceIndex(int index);

    int sortCapacity() const { return _sortCapacity; }
    void setSortCapacity(int value);
    float planeCapacity() const { return _planeCapacity; }
    void setPlaneCapacity(float value);
    void onUseSortCapacity(ISortCapacityUser& user);
    void onUsePlaneCapacity(IPlaneCapacityUser& user);

    void SetViewObjThenOpen(engine::Node* viewObj);
    void setViewObject(engine::Node* viewObj);
    void CloseMyself();
    /// The layer of the window's own container.
    UILayer* GetUILayer();
    void ResetToTemplate(UIWindow* templateWindow);

    // User data, newest first on look-up.
    UIWindowUserData* GetUserData(const std::optional<std::string>& key, bool create);
    void RemoveUserData(const std::optional<std::string>& key);
    void RemoveAllUserDatas();

    // View methods queued until the view exists.
    void InvokeViewMethodAfterOpen(const std::string& methodName);
    bool IsInvokingViewMethodAfterOpen(const std::string& methodName) const;
    void CancelInvokingViewMethodAfterOpen(const std::string& methodName);
    void FlushInvokingAllViewMethodsAfterOpen();

    EngineEvent_UIWindow_Int onWindowIndex;
    EngineEvent_UIWindow_Bool onViewVisible;
    EngineEvent_UIWindow_Int onWindowSortOrder;

    /// The last id handed out; ids restart at 1 whenever a root initialises.
    static int _Gen_Internal_ID;

    engine::Handle<engine::Node> _userViewTemplate;
    engine::Handle<UIViewBase> _nativeView;

private:
    friend class UIWindowContainer;
    friend class UIRoot;

    std::optional<int> _windowIndexCalled;
    int _windowIndex = InvalidWindowIndex;
    engine::Handle<engine::Node> _viewObject;
    engine::Handle<UIViewBase> _viewBehaviour;
    std::vector<std::string> _invokeViewMethodAfterOpen_list;
    bool _viewVisible = true;
    std::optional<bool> viewVisibleCalled;
    std::vector<UIWindowUserData*> m_UserDatas;
};

}  // namespace Qv::RDCenter::Vista
