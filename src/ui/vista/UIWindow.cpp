/*
 * Holds one view in the tree of layers and windows and carries its visibility, index, sort order,
 * user data and queued view calls. Init gives the window its key and id, SetViewObjThenOpen
 * attaches and opens the view, and Release clears this state and ends with the base class.
 * Loading, registration and closing go through the root, while changes of capacity are passed to
 * the parent through the window container. Index and visibility remember what was last announced,
 * so listeners hear of changes and not of repeats.
 */
#include "ui/vista/UIWindow.h"

#include <cmath>
#include <limits>
#include <regex>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/extensions/TransformExt.h"
#include "framework/pool/ObjectPool.h"
#include "ui/vista/SortCapacityUsers.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindowContainer.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(UIWindow)

int UIWindow::_Gen_Internal_ID = 0;

namespace {

constexpr int kUserDataCapacity = 4;

ObjectPool<UIWindowUserData>& UserDataPool() {
    return ObjectPool<UIWindowUserData>::Instance();
}

/// The window's name without the "(Clone)" and "(n)" parts that copies add.
std::string TrimObjectName(const std::string& name) {
    static const std::regex kCopyMarks(R"(\(Clone\)|\(\d+\))");
    // "Dialog(Clone) (2)" becomes "Dialog " here and "Dialog" after the trim. A name with nothing
    // but marks and white space gives an empty string.
    const std::string trimmed = std::regex_replace(name, kCopyMarks, "");
    const auto first = trimmed.find_first_not_of(" \t\r\n");
    const auto last = trimmed.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? "" : trimmed.substr(first, last - first + 1);
}

}  // namespace

UIWindow::UIWindow() = default;

UIWindow::~UIWindow() {
    // Entries still in the list belong to the window and are deleted here. RemoveAllUserDatas
    // gives them to the pool and clears the list, so none is freed twice.
    for (UIWindowUserData* data : m_UserDatas) delete data;
}

std::string UIWindow::ToString() const {
    return fmt::format("[{}]{}({})", engine::ComponentTypes::NameOf(*this), assetKey,
                       TransformExt::GetPathInHierarchy(&GetNode()).value_or(""));
}

UIViewBase* UIWindow::viewBehaviour() const {
    return _viewBehaviour.Get();
}

engine::UiCanvas* UIWindow::viewCanvas() const {
    UIViewBase* view = viewBehaviour();
    return view ? view->viewCanvas() : nullptr;
}

void UIWindow::onLoadViewAssetAsyncDone(IAsyncOperation& /*operation*/) {
    if (UIRoot* root = uiRoot()) root->onWindowLoadViewAssetDone(internalID);
}

void UIWindow::setRaycasting(bool on) {
    if (engine::UiGroup* group = raycaster()) group->blocksRaycasts = on;
}

void UIWindow::Init(const std::string& path, const std::string& templateName) {
    // A window that is already initialised keeps its key and id; a second call changes nothing.
    if (_initPhase >= 2) return;
    UIBranchNode::Init();
    windowTemplate = templateName.empty() ? TrimObjectName(GetNode().Name()) : templateName;
    assetKey = path;
    _viewVisible = true;
    _initPhase = 2;
    // Counted up before use, so the first id is 1 and the 0 that Release writes belongs to no
    // initialised window.
    internalID = ++_Gen_Internal_ID;
}

void UIWindow::setWindowIndex(int index) {
    if (UIBranchNode* parent = parentBranchNode()) parent->GetWindowContainer().ChangeWindowIndex(this, index);
}

bool UIWindow::isVisible() {
    // Walks from this window up to the top, so one hidden ancestor window is enough to make it
    // invisible. Nodes that are not windows are passed over.
    for (UIBranchNode* node = this; node; node = node->parentBranchNode()) {
        if (auto* window = dynamic_cast<UIWindow*>(node); window && !window->_viewVisible) return false;
    }
    return true;
}

void UIWindow::setVisible(bool visible) {
    _viewVisible = visible;
    if (visible) {
        // The node is active while the hooks run in both directions: it is switched on before they
        // are told of showing and off after they are told of hiding.
        GetNode().SetActive(true);
        AnnounceVisible(true);
    } else {
        AnnounceVisible(false);
        GetNode().SetActive(false);
    }
}

void UIWindow::AnnounceVisible(bool visible) {
    // Empty until the first announcement, so the first one passes whether it is true or false.
    if (viewVisibleCalled == visible) return;
    viewVisibleCalled = visible;
    std::vector<engine::Handle<UIWindow>> children;
    // A copy, because a hook may open or close windows and change the container's list during the
    // loops.
    if (_windowContainer) children = _windowContainer->childWindows();
    if (!visible) {
        // Hiding runs from the inside out: children from last to first, then the view, then this
        // window. Showing runs the other way round.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (*it) (*it)->AnnounceVisible(false);
        }
        if (UIViewBase* view = viewBehaviour()) view->CallOnViewVisible(false);
    }
    OnViewVisible(visible);
    onViewVisible.Raise(*this, visible);
    if (visible) {
        if (UIViewBase* view = viewBehaviour()) view->CallOnViewVisible(true);
        for (const auto& child : children) {
            if (child) child->AnnounceVisible(true);
        }
    }
}

void UIWindow::AnnounceIndex(int index) {
    if (_windowIndexCalled == index) return;
    _windowIndexCalled = index;
    OnWindowIndex(index);
    onWindowIndex.Raise(*this, index);
}

void UIWindow::onSortOrderBaseChanged(int sortingOrder) {
    UIBranchNode::onSortOrderBaseChanged(sortingOrder);
    // A nested canvas without its own sorting follows its parent canvas, so its order is left
    // alone. Listeners are told in either case.
    if (engine::UiCanvas* canvas = viewCanvas(); canvas && (canvas->overrideSorting || IsRootCanvas(canvas))) {
        canvas->sortingOrder = sortingOrder;
    }
    onWindowSortOrder.Raise(*this, sortingOrder);
}

void UIWindow::setSortCapacity(int value) {
    if (value == _sortCapacity) return;
    // A negative value is logged and dropped; the old capacity stays and the parent is not
    // notified.
    if (value < 0) {
        engine::LogError("SortCapacity:{} is Less than 0.", value);
        return;
    }
    _sortCapacity = value;
    GetWindowContainer().notifyParentSortCapacity();
}

void UIWindow::setPlaneCapacity(float value) {
    // Equality is relative to the larger value, with a tiny floor for values near zero. At 100 the
    // tolerance is 0.0001, so a change of 0.00005 is ignored and the parent is not notified.
    const float tolerance = std::max(1e-6f * std::max(std::abs(value), std::abs(_planeCapacity)),
                                     8 * std::numeric_limits<float>::denorm_min());
    if (std::abs(value - _planeCapacity) < tolerance) return;
    if (value < 0) {
        engine::LogError("PlaneCapacity:{} is Less than 0.", value);
        return;
    }
    _planeCapacity = value;
    GetWindowContainer().notifyParentPlaneCapacity();
}

void UIWindow::onUseSortCapacity(ISortCapacityUser& user) {
    const int used = user.GetUsedSortCapacity();
    // Use can raise the capacity but not lower it: with 10 reserved, a user of 14 raises it to 14,
    // and a later use of 6 leaves it there.
    if (used > _sortCapacity) setSortCapacity(used);
}

void UIWindow::onUsePlaneCapacity(IPlaneCapacityUser& user) {
    const float used = user.GetUsedPlaneCapacity();
    if (used > _planeCapacity) setPlaneCapacity(used);
}

void UIWindow::SetViewObjThenOpen(engine::Node* viewObj) {
    setViewObject(viewObj);
    // The open hook runs before the visibility is applied, so an announcement made by setVisible
    // reaches a view that is already open.
    if (UIViewBase* view = viewBehaviour()) {
        if (engine::UiGroup* group = view->raycaster()) group->blocksRaycasts = true;
        view->CallOnViewOpen();
    }
    setVisible(_viewVisible);
}

void UIWindow::setViewObject(engine::Node* viewObj) {
    if (viewObj == _viewObject.Get()) return;
    if (UIViewBase* old = viewBehaviour()) {
        // The old view is taken off the root's list and loses its link to this window before the
        // new object is stored.
        if (UIRoot* root = uiRoot()) root->UnregisterActiveUIViews(old);
        old->_uiWindow = nullptr;
    }
    _viewObject = viewObj;
    _viewBehaviour = viewObj ? viewObj->Find<UIViewBase>() : nullptr;
    if (!viewObj) return;
    engine::UiCanvas* canvas = viewObj->Find<engine::UiCanvas>();
    if (UIViewBase* view = viewBehaviour()) {
        if (UIWindow* other = view->uiWindow(); other && other != this && other->initPhase() != 0) {
            engine::LogError("Unexpected ViewBase:{} With Old Parent Window:{}", view->ToString(), other->ToString());
        }
        view->_uiWindow = this;
        view->_assetKey = assetKey;
        if (UIRoot* root = uiRoot()) root->RegisterActiveUIViews(view, assetKey, false);
    }
    UILayer* layer = uiLayer();
    if (!canvas || !layer) return;
    // A root canvas takes the window's order directly. A nested one first adopts the layer's
    // override setting unless it has its own; under a layer that does not override, it keeps the
    // order it came with.
    if (!IsRootCanvas(canvas)) {
        if (!canvas->overrideSorting) canvas->overrideSorting = layer->overrideSorting();
        if (!layer->overrideSorting()) return;
    }
    canvas->sortingOrder = _sortOrderBase;
}

void UIWindow::CloseMyself() {
    UILayer* layer = uiLayer();
    UIRoot* root = layer ? layer->uiRoot() : nullptr;
    // Nothing happens while the root is not initialised or is already releasing; otherwise the
    // root does the closing.
    if (root && root->initPhase() != 0 && root->releasePhase() == 0) root->CloseUIWindow(this);
}

UILayer* UIWindow::GetUILayer() {
    UIBranchNode* parent = parentBranchNode();
    return parent ? parent->uiLayer() : uiLayer();
}

void UIWindow::ResetToTemplate(UIWindow* templateWindow) {
    if (!templateWindow) return;
    // The fields are written directly, so no parent is notified of the new capacities here.
    _sortCapacity = templateWindow->_sortCapacity;
    _planeCapacity = templateWindow->_planeCapacity;
    RemoveAllUserDatas();
    for (const UIWindowUserData* data : templateWindow->m_UserDatas) {
        // Each entry is copied into one from the pool, so the template keeps its own entries and
        // this window can release its copies.
        UIWindowUserData* copy = UserDataPool().GetObject();
        copy->key = data->key;
        copy->CopyValues(data);
        m_UserDatas.push_back(copy);
    }
    if (templateWindow->_windowContainer) {
        UIWindowContainer& mine = GetWindowContainer();
        mine._sortCapacity = templateWindow->_windowContainer->sortCapacity();
        mine._planeCapacity = templateWindow->_windowContainer->planeCapacity();
    }
}

UIWindowUserData* UIWindow::GetUserData(const std::optional<std::string>& key, bool create) {
    // Searched from the newest entry back. A key without a value is a key too and matches another
    // such key.
    for (auto it = m_UserDatas.rbegin(); it != m_UserDatas.rend(); ++it) {
        if ((*it)->key == key) return *it;
    }
    if (!create) return nullptr;
    if (m_UserDatas.capacity() == 0) m_UserDatas.reserve(kUserDataCapacity);
    UIWindowUserData* data = UserDataPool().GetObject();
    data->key = key;
    m_UserDatas.push_back(data);
    return data;
}

void UIWindow::RemoveUserData(const std::optional<std::string>& key) {
    for (auto it = m_UserDatas.rbegin(); it != m_UserDatas.rend(); ++it) {
        if ((*it)->key != key) continue;
        UserDataPool().ReleaseObject(*it);
        // A reverse iterator's base lies one element further on, hence the step: for a match at
        // index 1, base() is index 2 and next(it).base() is index 1. The erase invalidates the
        // iterators, so the method returns at once.
        m_UserDatas.erase(std::next(it).base());
        return;
    }
}

void UIWindow::RemoveAllUserDatas() {
    for (auto it = m_UserDatas.rbegin(); it != m_UserDatas.rend(); ++it) UserDataPool().ReleaseObject(*it);
    m_UserDatas.clear();
}

void UIWindow::InvokeViewMethodAfterOpen(const std::string& methodName) {
    // The name is stored even without a ready root, and duplicates are kept, so a name queued
    // twice runs twice. The root is given the id to find the window by.
    _invokeViewMethodAfterOpen_list.push_back(methodName);
    if (UIRoot* root = uiRoot(); root && root->initPhase() != 0) root->MarkWindowToInvokeViewMethod(internalID);
}

bool UIWindow::IsInvokingViewMethodAfterOpen(const std::string& methodName) const {
    return std::find(_invokeViewMethodAfterOpen_list.begin(), _invokeViewMethodAfterOpen_list.end(), methodName) !=
           _invokeViewMethodAfterOpen_list.end();
}

void UIWindow::CancelInvokingViewMethodAfterOpen(const std::string& methodName) {
    for (auto it = _invokeViewMethodAfterOpen_list.rbegin(); it != _invokeViewMethodAfterOpen_list.rend(); ++it) {
        if (*it != methodName) continue;
        // Takes out the newest match alone: cancelling A in A, B, A leaves A, B.
        _invokeViewMethodAfterOpen_list.erase(std::next(it).base());
        return;
    }
}

void UIWindow::FlushInvokingAllViewMethodsAfterOpen() {
    UIViewBase* view = viewBehaviour();
    // Without a view the names stay queued for a later flush.
    if (_invokeViewMethodAfterOpen_list.empty() || !view) return;
    // Moved out before the calls, so a name queued by one of the actions lands in the emptied list
    // and waits for the next flush instead of disturbing this loop.
    const std::vector<std::string> queued = std::move(_invokeViewMethodAfterOpen_list);
    _invokeViewMethodAfterOpen_list.clear();
    for (const std::string& name : queued) view->InvokeMethodAction(name);
}

void UIWindow::Release() {
    // Detached first, while the window can still reach the root to unregister the view; the base
    // class is released last.
    if (_viewObject) setViewObject(nullptr);
    _viewObject = nullptr;
    _viewBehaviour = nullptr;
    // Forgetting the last announcements lets a reused window announce its first index and
    // visibility again, even if they equal the old ones.
    _windowIndexCalled.reset();
    viewVisibleCalled.reset();
    _viewVisible = true;
    assetKey.clear();
    internalID = 0;
    _userViewTemplate = nullptr;
    _nativeView = nullptr;
    _windowIndex = InvalidWindowIndex;
    onWindowIndex.Clear();
    onViewVisible.Clear();
    RemoveAllUserDatas();
    _invokeViewMethodAfterOpen_list.clear();
    UIBranchNode::Release();
}

void UIWindow::OnDestroy() {
    _viewObject = nullptr;
    _viewBehaviour = nullptr;
    UIBranchNode::OnDestroy();
}

}  // namespace Qv::RDCenter::Vista
