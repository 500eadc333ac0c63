/*
 * Ties a component to the window hosting the view above it and passes on that window's visibility
 * and sort base. OnUpdate looks for the view and an initialised window, moves the listeners over
 * when the window changes, and then lets the subclass apply pending changes. The sorting variant
 * adds its offset to the window's base, reports what it uses and chooses the sorting layer. The
 * window handle and the listener ids must change together, which is what ChangeWindow is for.
 */
#include "ui/vista/RendererUnderUIWindow.h"

#include "engine/ui/SortingLayers.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

rendererUnderUIWindow::~rendererUnderUIWindow() = default;

UIViewBase* rendererUnderUIWindow::parentUIView() {
    if (_parentUIView) return _parentUIView.Get();
    for (engine::Node* at = &GetNode(); at; at = at->Parent()) {
        if (UIViewBase* view = at->Find<UIViewBase>()) {
            _parentUIView = engine::Handle<UIViewBase>(view);
            return view;
        }
    }
    return nullptr;
}

UIWindow* rendererUnderUIWindow::parentUIWindow() const {
    return _parentUIWindow.Get();
}

UIWindow* rendererUnderUIWindow::ReadyWindow() const {
    UIWindow* window = _parentUIWindow.Get();
    return window && window->initPhase() != 0 ? window : nullptr;
}

void rendererUnderUIWindow::OnUpdate() {
    // A new transform parent may put the component under another view.
    const engine::Handle<engine::Node> parent = GetNode().ParentHandle();
    // On the first frame there is no earlier parent to compare with, and _parentSeen keeps that
    // from counting as a move.
    if (_parentSeen && parent != _seenParent) Detach();
    _seenParent = parent;
    _parentSeen = true;

    UIViewBase* view = parentUIView();
    if (!view) return;
    UIWindow* window = view->uiWindow();
    // Returning here leaves the dirty flag set, so the pending change is applied once the window
    // is ready.
    if (!window || window->initPhase() == 0) return;
    if (window != _parentUIWindow.Get()) {
        ChangeWindow(window);
        SetDirty();
    }
    if (m_ForceUpdate || _isDirty) {
        // Cleared before the call, so that a SetDirty made inside onDirtyUpdate lasts until the
        // next frame.
        _isDirty = false;
        onDirtyUpdate();
    }
}

void rendererUnderUIWindow::OnDestroy() {
    Detach();
}

void rendererUnderUIWindow::Detach() {
    _parentUIView = {};
    // A window that still exists must have its listeners removed; for one already gone, clearing
    // the handle is enough.
    if (_parentUIWindow) ChangeWindow(nullptr);
    _parentUIWindow = {};
    SetDirty();
}

void rendererUnderUIWindow::ChangeWindow(UIWindow* newWindow) {
    UIWindow* oldWindow = _parentUIWindow.Get();
    // Stored before the hook runs, because the hook passes on the sort base at once and the
    // sorting variant ignores any window other than parentUIWindow().
    _parentUIWindow = engine::Handle<UIWindow>(newWindow);
    OnParentWindowChanged(oldWindow, newWindow);
}

void rendererUnderUIWindow::OnParentWindowChanged(UIWindow* oldWindow, UIWindow* newWindow) {
    if (oldWindow) {
        oldWindow->onViewVisible.Remove(_onWindowViewVisible);
        oldWindow->onWindowSortOrder.Remove(_onWindowSortOrder);
    }
    _onWindowViewVisible = 0;
    _onWindowSortOrder = 0;
    if (!newWindow) return;
    _onWindowViewVisible = newWindow->onViewVisible.Add(
        *this, [this](UIWindow& window, bool visible) { onWindowViewVisible(window, visible); });
    _onWindowSortOrder = newWindow->onWindowSortOrder.Add(
        *this, [this](UIWindow& window, int base) { onWindowSortOrder(window, base); });
    // The window's present state is passed on directly, so the component need not wait for the
    // next signal.
    onWindowViewVisible(*newWindow, newWindow->isVisible());
    onWindowSortOrder(*newWindow, newWindow->sortOrderBase());
}

void sortOrderUnderUIWindow::setSortOrderOffset(int value) {
    _sortOrderOffset = value;
    SetDirty();
}

void sortOrderUnderUIWindow::setSortOrderAmount(int value) {
    if (value < 0) return;
    _sortOrderAmount = value;
    SetDirty();
}

void sortOrderUnderUIWindow::setForceSortLayerName(const std::string& name) {
    _forceSortLayerName = name;
    ApplyForcedSortLayer();
}

void sortOrderUnderUIWindow::ApplyForcedSortLayer() {
    const int id = engine::SortingLayers::NameToID(_forceSortLayerName);
    // A name without a valid id leaves the current sorting layer in place.
    if (engine::SortingLayers::IsValid(id)) doUpdateSortLayerID(id);
}

void sortOrderUnderUIWindow::UpdateSortOrder(int sortOrderBase, UIWindow* uiWindow) {
    // A base of 100 with the default offset 1 gives order 101.
    _sortOrder = sortOrderBase + _sortOrderOffset;
    doUpdateSortOrder(_sortOrder);
    UIWindow* window = uiWindow ? uiWindow : parentUIWindow();
    if (window) window->onUseSortCapacity(*this);
}

int sortOrderUnderUIWindow::GetUsedSortCapacity() {
    // Counted from the window's base: offset 1 and amount 4 claim 5 orders.
    return parentUIWindow() ? _sortOrderOffset + _sortOrderAmount : 0;
}

void sortOrderUnderUIWindow::onDirtyUpdate() {
    if (UIWindow* window = ReadyWindow()) UpdateSortOrder(window->sortOrderBase(), window);
}

void sortOrderUnderUIWindow::OnParentWindowChanged(UIWindow* oldWindow, UIWindow* newWindow) {
    rendererUnderUIWindow::OnParentWindowChanged(oldWindow, newWindow);
    // A forced name outranks the window's layer. Without one, detaching keeps the last layer, as
    // there is no window to take another from.
    if (!_forceSortLayerName.empty()) {
        ApplyForcedSortLayer();
    } else if (UILayer* layer = newWindow ? newWindow->GetUILayer() : nullptr) {
        doUpdateSortLayerID(layer->sortLayerID());
    }
}

void sortOrderUnderUIWindow::onWindowSortOrder(UIWindow& uiWindow, int sortOrderBase) {
    if (&uiWindow == parentUIWindow()) UpdateSortOrder(sortOrderBase, &uiWindow);
}

}  // namespace Qv::RDCenter::Vista
