/*
 * Keeps a stack of windows, bottom first, in which each window's sorting order base and local z
 * follow from the window beneath it: bases rise by the lower window's sort span, z falls by its
 * depth span. Base changes travel down from the owner to the children. Capacity growth travels up:
 * a child's larger span pushes the windows above it, and a sum beyond the container's capacity
 * goes on to the parent's container, or from a layer to the root. Init must set the owner before a
 * window can be appended. Entries are handles that can go empty, so the stacking passes skip those
 * that are not live.
 */
#include "ui/vista/UIWindowContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

namespace {

// The orders a window takes up together with the windows nested in it: capacity 2 with a container
// of capacity 4 gives 6, so the next window starts 6 higher.
int SortSpan(UIWindow& window) {
    return window.sortCapacity() + (window.HasWindowContainer() ? window.GetWindowContainer().sortCapacity() : 0);
}

float DepthSpan(UIWindow& window) {
    return window.planeCapacity() + (window.HasWindowContainer() ? window.GetWindowContainer().planeCapacity() : 0);
}

float LocalZ(UIWindow& window) {
    return window.GetNode().LocalPosition().z;
}

void SetLocalZ(UIWindow& window, float z) {
    glm::vec3 position = window.GetNode().LocalPosition();
    position.z = z;
    window.GetNode().SetLocalPosition(position);
}

// A window that still exists but whose init phase is 0 counts as not live, just like an empty
// handle.
bool IsLive(const engine::Handle<UIWindow>& window) {
    return window && window->initPhase() != 0;
}

}  // namespace

UIRoot* UIWindowContainer::uiRoot() const {
    return owner() ? owner()->uiRoot() : nullptr;
}

UILayer* UIWindowContainer::uiLayer() const {
    return owner() ? owner()->uiLayer() : nullptr;
}

UIBranchNode* UIWindowContainer::parentOwner() const {
    return owner() ? owner()->parentBranchNode() : nullptr;
}

UIWindowContainer* UIWindowContainer::parentContainer() const {
    UIBranchNode* parent = parentOwner();
    return parent ? &parent->GetWindowContainer() : nullptr;
}

// Clearing or erasing leaves a vector's storage in place, so the reserve happens only before the
// first allocation.
std::vector<engine::Handle<UIWindow>>& UIWindowContainer::childWindows() {
    if (_childWindows.capacity() == 0) _childWindows.reserve(kInitialCapacity);
    return _childWindows;
}

void UIWindowContainer::Init(UIBranchNode& owner) {
    _owner = &owner;
    std::erase_if(_childWindows, [](const engine::Handle<UIWindow>& window) { return !window; });
}

void UIWindowContainer::Release() {
    _owner = nullptr;
    _childWindows.clear();
}

// Compares plain pointers, so a null argument would match the first empty handle; callers rule out
// null first.
int UIWindowContainer::IndexOf(const UIWindow* window) const {
    for (std::size_t i = 0; i < _childWindows.size(); ++i) {
        if (_childWindows[i].Get() == window) return static_cast<int>(i);
    }
    return -1;
}

// The stored index is written before the announcement, so code run by it reads the new value. The
// size is read again on each pass.
void UIWindowContainer::AnnounceIndicesFrom(int first) {
    for (int i = std::max(first, 0); i < static_cast<int>(_childWindows.size()); ++i) {
        if (UIWindow* window = _childWindows[static_cast<std::size_t>(i)].Get()) {
            window->_windowIndex = i;
            window->AnnounceIndex(i);
        }
    }
}

// Refuses a null window, a container without an owner and a window already in the stack. The index
// is stored here but not announced.
bool UIWindowContainer::AppendWindow(UIWindow* window) {
    if (!window || !owner() || ContainsWindow(window)) return false;
    UIBranchNode& node = *owner();
    // Must be read before the new window is added, or the window would be stacked on itself.
    UIWindow* top = _childWindows.empty() ? nullptr : _childWindows.back().Get();
    childWindows().emplace_back(window);
    window->_windowIndex = static_cast<int>(_childWindows.size()) - 1;
    // The test fails only for a window appended to its own container, which must not become its
    // own parent.
    if (!window->HasWindowContainer() || &window->GetWindowContainer() != this) {
        window->_parentBranchNode = &node;
        window->_uiLayer = node.uiLayer();
        window->_uiRoot = node.uiRoot();
    }
    UILayer* layer = uiLayer();
    if (engine::UiCanvas* own = window->canvas(); own && layer) own->overrideSorting = layer->overrideSorting();
    auto* ownerWindow = dynamic_cast<UIWindow*>(&node);
    // With a top window at base 100 and span 6 the new base is 106. In an empty stack, an owner
    // window at base 100 with capacity 2 gives 102, as the owner's own orders come first; a layer
    // passes on its base unchanged.
    int base = 0;
    if (top) {
        base = top->sortOrderBase() + SortSpan(*top);
    } else if (ownerWindow) {
        base = ownerWindow->sortOrderBase() + ownerWindow->sortCapacity();
    } else if (layer) {
        base = layer->sortOrderBase();
    }
    window->setSortOrderBase(base);
    // Depth is local to the parent and grows towards negative z: above a top window at -10 with
    // depth span 30 the new one lies at -40. The first window of a layer starts at 0.
    float z = 0;
    if (top) {
        z = LocalZ(*top) - DepthSpan(*top);
    } else if (ownerWindow) {
        z = -ownerWindow->planeCapacity();
    }
    SetLocalZ(*window, z);
    // The new window is last, so nothing above it moves; these calls only count its spans into the
    // container's capacities.
    onChildSortCapacity(window);
    onChildPlaneCapacity(window);
    return true;
}

// Stacks the windows above theWindow anew and adds up all live spans in one pass. With bases 10,
// 12, 14 and spans of 2, a middle window grown to span 6 moves the third to 18, and the sum is 10.
// If theWindow is not in the list, no base changes and only the sum counts.
void UIWindowContainer::onChildSortCapacity(UIWindow* theWindow) {
    if (_childWindows.empty() || !uiLayer()) return;
    int sum = 0;
    // Stays empty until the pass reaches theWindow, so the windows below it and theWindow itself
    // keep their bases.
    std::optional<int> next;
    for (const auto& handle : _childWindows) {
        if (!IsLive(handle)) continue;
        UIWindow& window = *handle;
        if (next) {
            window.setSortOrderBase(*next);
            *next += SortSpan(window);
        } else if (&window == theWindow) {
            next = window.sortOrderBase() + SortSpan(window);
        }
        sum += SortSpan(window);
    }
    // Capacity only grows here, and the parent hears of it only when it does. This ends the climb
    // through the parents as soon as one has room enough.
    if (_sortCapacity < sum) {
        _sortCapacity = sum;
        notifyParentSortCapacity();
    }
}

void UIWindowContainer::onChildPlaneCapacity(UIWindow* theWindow) {
    if (_childWindows.empty() || !owner()) return;
    float sum = 0;
    std::optional<float> next;
    for (const auto& handle : _childWindows) {
        if (!IsLive(handle)) continue;
        UIWindow& window = *handle;
        if (next) {
            SetLocalZ(window, *next);
            *next -= DepthSpan(window);
        } else if (&window == theWindow) {
            next = LocalZ(window) - DepthSpan(window);
        }
        sum += DepthSpan(window);
    }
    // The children's depths are in the owner's local space, so the sum is scaled into that of its
    // parent: 30 at a z scale of 0.5 takes 15. A negative scale gives 0.
    const float scaled = std::max(0.0f, sum * owner()->GetNode().LocalScale().z);
    if (_planeCapacity < scaled) {
        _planeCapacity = scaled;
        notifyParentPlaneCapacity();
    }
}

void UIWindowContainer::notifyChildrenSortOrderBaseChanged(int newSortOrderBase) {
    auto* ownerWindow = dynamic_cast<UIWindow*>(owner());
    // Children start past the owner window's own orders: a new base of 100 with capacity 2 puts
    // the first child at 102. A layer takes no orders for itself.
    int base = ownerWindow ? newSortOrderBase + ownerWindow->sortCapacity() : newSortOrderBase;
    // Walks a copy, since setting a base runs window code that could change the list; a handle
    // emptied meanwhile is skipped by the check below.
    for (const auto& handle : std::vector(_childWindows)) {
        if (!IsLive(handle)) continue;
        handle->setSortOrderBase(base);
        base += SortSpan(*handle);
    }
}

// Calls the parent's container with the owner as the grown child, which may in turn call this
// method there. The climb ends at a layer, which reports to the root, or at a window without a
// parent.
void UIWindowContainer::notifyParentSortCapacity() {
    if (auto* window = dynamic_cast<UIWindow*>(owner())) {
        if (UIBranchNode* parent = window->parentBranchNode()) parent->GetWindowContainer().onChildSortCapacity(window);
    } else if (auto* layer = dynamic_cast<UILayer*>(owner())) {
        if (UIRoot* root = layer->uiRoot()) root->onUILayerSortOrderCapacity(layer);
    }
}

void UIWindowContainer::notifyParentPlaneCapacity() {
    if (auto* window = dynamic_cast<UIWindow*>(owner())) {
        if (UIBranchNode* parent = window->parentBranchNode()) {
            parent->GetWindowContainer().onChildPlaneCapacity(window);
        }
    } else if (auto* layer = dynamic_cast<UILayer*>(owner())) {
        if (UIRoot* root = layer->uiRoot()) root->onUILayerPlaneCapacity(layer);
    }
}

// Unlike the growth from children, this can also lower the capacity. The parent then moves the
// windows above closer, but its own capacity does not shrink with them.
void UIWindowContainer::setSortCapacity(int value) {
    if (value == _sortCapacity) return;
    if (value <= 0) {
        engine::LogError("SortCapacity:{} is NOT Greater than 0.", value);
        return;
    }
    _sortCapacity = value;
    notifyParentSortCapacity();
}

void UIWindowContainer::setPlaneCapacity(float value) {
    if (value < 0) {
        engine::LogError("PlaneCapacity:{} is NOT Greater than 0.", value);
        return;
    }
    // Values within a millionth of the larger one count as equal, so 10 and 10.000005 change
    // nothing. The tiny floor makes two zeros equal, for which the relative tolerance would be 0.
    if (std::abs(value - _planeCapacity) < std::max(1e-6f * std::max(std::abs(value), std::abs(_planeCapacity)),
                                                    8 * std::numeric_limits<float>::denorm_min())) {
        return;
    }
    _planeCapacity = value;
    notifyParentPlaneCapacity();
}

// With trimLayer the windows above close the gap; without it they keep their orders and depths,
// and only their indices change.
bool UIWindowContainer::RemoveWindow(UIWindow* toRemoveWindow, bool trimLayer) {
    if (!toRemoveWindow || toRemoveWindow == owner()) return false;
    const int index = IndexOf(toRemoveWindow);
    if (index < 0) return false;
    if (trimLayer) {
        // Both spans are taken once, up front, and each live window above moves by the same
        // amounts: after removing a span of 6, a base of 18 becomes 12.
        const int sortSpan = SortSpan(*toRemoveWindow);
        const float depthSpan = DepthSpan(*toRemoveWindow);
        for (std::size_t i = static_cast<std::size_t>(index) + 1; i < _childWindows.size(); ++i) {
            if (!IsLive(_childWindows[i])) continue;
            UIWindow& above = *_childWindows[i];
            SetLocalZ(above, LocalZ(above) + depthSpan);
            if (sortSpan != 0) above.setSortOrderBase(above.sortOrderBase() - sortSpan);
        }
    }
    toRemoveWindow->_windowIndex = UIWindow::InvalidWindowIndex;
    _childWindows.erase(_childWindows.begin() + index);
    toRemoveWindow->_parentBranchNode = nullptr;
    AnnounceIndicesFrom(index);
    if (trimLayer) {
        // The window has left the list by now, so these calls move nothing and only compare the
        // remaining sums with the capacities.
        onChildSortCapacity(toRemoveWindow);
        onChildPlaneCapacity(toRemoveWindow);
    }
    return true;
}

bool UIWindowContainer::ChangeWindowIndex(UIWindow* toMoveWindow, int windowIndex) {
    if (windowIndex == UIWindow::InvalidWindowIndex || !toMoveWindow) return false;
    if (!ContainsWindow(toMoveWindow)) return false;
    // Dropping dead entries first lets the code below use each handle unchecked. The moved window
    // may itself be dropped if it is not live, so its position is looked up only afterwards.
    CheckAllInvalidChildWindows();
    const int count = static_cast<int>(_childWindows.size());
    const int current = IndexOf(toMoveWindow);
    const std::string ownerName = owner() ? owner()->GetFixName() : "";
    if (current < 0 || current >= count) {
        engine::LogError("Can not Change Window:{} Index:{}. Old WindowIndex:{} is INVALID.", toMoveWindow->ToString(),
                         windowIndex, toMoveWindow->windowIndex());
        return false;
    }
    // Negative indices count from the top: -1 in a stack of 4 is 3.
    const int target = windowIndex < 0 ? windowIndex + count : windowIndex;
    if (target < 0 || target >= count) {
        engine::LogError("Can not Change Window:{} Index:{}. New WindowIndex is INVALID.", toMoveWindow->ToString(),
                         windowIndex);
        return false;
    }
    if (target == current) return false;
    // Local z and sibling index can be compared only under one parent, so every window in the
    // affected range must share it. Nothing has been changed yet when this fails.
    engine::Node* parent = toMoveWindow->GetNode().Parent();
    for (int i = std::min(target, current); i <= std::max(target, current); ++i) {
        if (_childWindows[static_cast<std::size_t>(i)]->GetNode().Parent() != parent) {
            engine::LogError("Can not Change Window:{} Index:{}. Not all of child windows has the SAME parent:{}",
                             toMoveWindow->ToString(), windowIndex, parent ? parent->Name() : "");
            return false;
        }
    }
    UIWindow& moved = *toMoveWindow;
    const int sortSpan = SortSpan(moved);
    const float depthSpan = DepthSpan(moved);
    UIWindow& targetWindow = *_childWindows[static_cast<std::size_t>(target)];
    const int targetSibling = targetWindow.GetNode().SiblingIndex();
    if (target < current) {
        // The target's place is saved before the loop, which shifts the target window too. With
        // bases 10, 12, 14 and spans of 2, moving the top to index 0 turns the others into 12 and
        // 14, and the moved window takes 10.
        const float targetZ = LocalZ(targetWindow);
        const int targetBase = targetWindow.sortOrderBase();
        for (int i = current - 1; i >= target; --i) {
            UIWindow& shifted = *_childWindows[static_cast<std::size_t>(i)];
            SetLocalZ(shifted, LocalZ(shifted) - depthSpan);
            if (sortSpan != 0) shifted.setSortOrderBase(shifted.sortOrderBase() + sortSpan);
        }
        SetLocalZ(moved, targetZ);
        moved.setSortOrderBase(targetBase);
    } else {
        // The windows passed over sink first, because the moved window is then placed on the
        // target's new position. From bases 10, 12, 14 with spans of 2, moving the bottom to the
        // top gives the others 10 and 12 and the moved window 14.
        for (int i = current + 1; i <= target; ++i) {
            UIWindow& shifted = *_childWindows[static_cast<std::size_t>(i)];
            SetLocalZ(shifted, LocalZ(shifted) + depthSpan);
            if (sortSpan != 0) shifted.setSortOrderBase(shifted.sortOrderBase() - sortSpan);
        }
        UIWindow& below = targetWindow;
        SetLocalZ(moved, LocalZ(below) - DepthSpan(below));
        moved.setSortOrderBase(below.sortOrderBase() + SortSpan(below));
    }
    // Copied before the erase destroys the entry. Inserting at target afterwards is right both
    // ways: moving A in A, B, C to index 2 leaves B, C and then gives B, C, A.
    engine::Handle<UIWindow> handle = _childWindows[static_cast<std::size_t>(current)];
    _childWindows.erase(_childWindows.begin() + current);
    _childWindows.insert(_childWindows.begin() + target, handle);
    moved.GetNode().SetSiblingIndex(targetSibling);
    AnnounceIndicesFrom(std::min(target, current));
    return true;
}

UIWindow* UIWindowContainer::GetLastChildWindow() const {
    return _childWindows.empty() ? nullptr : _childWindows.back().Get();
}

// The name "*" counts every entry, even destroyed windows, while a real name counts live windows
// only. HasAnyWindow asks for a live window in both cases.
int UIWindowContainer::NumberOfWindows(const std::string& name) const {
    if (name == "*") return static_cast<int>(_childWindows.size());
    int count = 0;
    for (const auto& window : _childWindows) count += IsLive(window) && window->GetFixName() == name ? 1 : 0;
    return count;
}

bool UIWindowContainer::HasAnyWindow(const std::string& name) const {
    if (name.empty()) return false;
    for (const auto& window : _childWindows) {
        if (IsLive(window) && (name == "*" || window->GetFixName() == name)) return true;
    }
    return false;
}

bool UIWindowContainer::ContainsWindow(const UIWindow* window) const {
    return window && IndexOf(window) >= 0;
}

int UIWindowContainer::CheckAllInvalidChildWindows() {
    int removed = 0;
    // Runs from the top down, so an erase shifts only entries already checked.
    for (int i = static_cast<int>(_childWindows.size()) - 1; i >= 0; --i) {
        const auto& window = _childWindows[static_cast<std::size_t>(i)];
        if (IsLive(window)) continue;
        engine::LogError("{} Check INVALID ChildWindow:{} at Index:{}. Remove It.", ToString(),
                         window ? window->ToString() : "NULL", i);
        _childWindows.erase(_childWindows.begin() + i);
        ++removed;
    }
    return removed;
}

UIWindow* UIWindowContainer::GetWindow(const std::string& windowName, int atIndex) const {
    if (_childWindows.empty() || windowName.empty()) return nullptr;
    if (windowName == "*") return GetWindowAtIndex(atIndex);
    const int count = static_cast<int>(_childWindows.size());
    int seen = 0;
    // Turns the index into the number of matches to skip: -1 skips none and -2 skips one, both
    // scanning from the newest, while 1 skips one from the oldest.
    const int wanted = atIndex < 0 ? -atIndex - 1 : atIndex;
    for (int step = 0; step < count; ++step) {
        const int i = atIndex < 0 ? count - 1 - step : step;
        const auto& window = _childWindows[static_cast<std::size_t>(i)];
        if (!IsLive(window) || window->GetFixName() != windowName) continue;
        if (seen++ == wanted) return window.Get();
    }
    return nullptr;
}

std::vector<UIWindow*> UIWindowContainer::GetWindowList(const std::string& windowName) const {
    std::vector<UIWindow*> list;
    GetWindowList(windowName, list);
    return list;
}

// Adds to the list without clearing it. For "*" it also adds null for destroyed windows, so
// callers must check each entry.
void UIWindowContainer::GetWindowList(const std::string& windowName, std::vector<UIWindow*>& list) const {
    for (const auto& window : _childWindows) {
        if (windowName == "*") {
            list.push_back(window.Get());
        } else if (IsLive(window) && window->GetFixName() == windowName) {
            list.push_back(window.Get());
        }
    }
}

// Null means either an index out of range or an entry whose window is gone.
UIWindow* UIWindowContainer::GetWindowAtIndex(int windowIndex) const {
    const int count = static_cast<int>(_childWindows.size());
    const int index = windowIndex < 0 ? windowIndex + count : windowIndex;
    if (index < 0 || index >= count) return nullptr;
    return _childWindows[static_cast<std::size_t>(index)].Get();
}

std::string UIWindowContainer::ToString() const {
    if (!owner()) return "UIWindowContainer(Null)";
    return fmt::format("UIWindowContainer([{}]{})", dynamic_cast<UILayer*>(owner()) ? "UILayer" : "UIWindow",
                       owner()->GetFixName());
}

}  // namespace Qv::RDCenter::Vista
