#pragma once

#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "ui/vista/SortCapacityUsers.h"

namespace Qv::RDCenter::Vista {

class UIViewBase;
class UIWindow;

/// Content inside a view that is not drawn by the view's own canvas: it finds the window hosting the view above it
/// and follows that window's visibility and sort base, so that it draws within the window's place in the stack.
class rendererUnderUIWindow : public engine::Behaviour {
public:
    /// Apply every frame, dirty or not.
    bool m_ForceUpdate = false;
    ENGINE_DERIVED_FIELDS(Behaviour, m_ForceUpdate)

    ~rendererUnderUIWindow() override;

    /// The nearest view at or above the component, cached once found.
    UIViewBase* parentUIView();
    /// The window the component follows; null while detached.
    UIWindow* parentUIWindow() const;
    bool isDirty() const { return _isDirty; }

    void OnUpdate() override;
    void OnDestroy() override;

protected:
    void SetDirty() { _isDirty = true; }
    virtual void onDirtyUpdate() = 0;
    virtual void OnParentWindowChanged(UIWindow* oldWindow, UIWindow* newWindow);
    virtual void onWindowViewVisible(UIWindow& uiWindow, bool visible) = 0;
    virtual void onWindowSortOrder(UIWindow& /*uiWindow*/, int /*sortOrderBase*/) {}
    /// Forgets the view and leaves the window; the next frame finds them again.
    void Detach();
    /// The window, when it is there and initialised.
    UIWindow* ReadyWindow() const;

private:
    void ChangeWindow(UIWindow* newWindow);

    engine::Handle<UIViewBase> _parentUIView;
    engine::Handle<UIWindow> _parentUIWindow;
    /// The transform parent seen last: a new parent detaches the component.
    engine::Handle<engine::Node> _seenParent;
    bool _parentSeen = false;
    bool _isDirty = false;
    engine::ListenerId _onWindowViewVisible = 0;
    engine::ListenerId _onWindowSortOrder = 0;
};

/// Content that takes sorting orders of its own above the window's base and claims them from the window.
class sortOrderUnderUIWindow : public rendererUnderUIWindow, public ISortCapacityUser {
public:
    static constexpr int kDefaultSortOrderOffset = 1;

    int _sortOrderOffset = kDefaultSortOrderOffset;
    /// Orders claimed beyond the offset.
    int _sortOrderAmount = 0;
    /// When set, the sorting layer by name in place of the window's.
    std::string _forceSortLayerName;
    ENGINE_DERIVED_FIELDS(rendererUnderUIWindow, _sortOrderOffset, _sortOrderAmount, _forceSortLayerName)

    int sortOrder() const { return _sortOrder; }
    int sortOrderOffset() const { return _sortOrderOffset; }
    void setSortOrderOffset(int value);
    int sortOrderAmount() const { return _sortOrderAmount; }
    /// A negative amount is ignored.
    void setSortOrderAmount(int value);
    const std::string& forceSortLayerName() const { return _forceSortLayerName; }
    void setForceSortLayerName(const std::string& name);

    void UpdateSortOrder(int sortOrderBase, UIWindow* uiWindow);
    int GetUsedSortCapacity() override;

protected:
    virtual void doUpdateSortLayerID(int id) = 0;
    virtual void doUpdateSortOrder(int order) = 0;
    void onDirtyUpdate() override;
    void OnParentWindowChanged(UIWindow* oldWindow, UIWindow* newWindow) override;
    void onWindowSortOrder(UIWindow& uiWindow, int sortOrderBase) override;

private:
    void ApplyForcedSortLayer();

    int _sortOrder = 0;
};

}  // namespace Qv::RDCenter::Vista
