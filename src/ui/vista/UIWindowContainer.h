#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace Qv::RDCenter::Vista {

class UIBranchNode;
class UILayer;
class UIRoot;
class UIWindow;

/// The stack of child windows of a layer or window: it hands out consecutive sorting orders and depths, bottom up.
class UIWindowContainer {
public:
    static constexpr int kInitialCapacity = 4;

    UIBranchNode* owner() const { return _owner.Get(); }
    UIRoot* uiRoot() const;
    UILayer* uiLayer() const;
    UIBranchNode* parentOwner() const;
    UIWindowContainer* parentContainer() const;
    /// Bottom first; may hold destroyed windows until they are checked.
    std::vector<engine::Handle<UIWindow>>& childWindows();

    int sortCapacity() const { return _sortCapacity; }
    void setSortCapacity(int value);
    float planeCapacity() const { return _planeCapacity; }
    void setPlaneCapacity(float value);

    void Init(UIBranchNode& owner);
    void Release();

    bool AppendWindow(UIWindow* window);
    bool RemoveWindow(UIWindow* toRemoveWindow, bool trimLayer);
    bool ChangeWindowIndex(UIWindow* toMoveWindow, int windowIndex);
    void onChildSortCapacity(UIWindow* theWindow);
    void onChildPlaneCapacity(UIWindow* theWindow);
    void notifyChildrenSortOrderBaseChanged(int newSortOrderBase);
    void notifyParentSortCapacity();
    void notifyParentPlaneCapacity();

    /// Null for an empty stack; the entry may be a destroyed window.
    UIWindow* GetLastChildWindow() const;
    int NumberOfWindows(const std::string& name) const;
    bool HasAnyWindow(const std::string& name) const;
    bool ContainsWindow(const UIWindow* window) const;
    int CheckAllInvalidChildWindows();

    /// The window of that fix name ("*" for any) at the index: 0 the oldest, -1 the newest.
    UIWindow* GetWindow(const std::string& windowName, int atIndex = -1) const;
    std::vector<UIWindow*> GetWindowList(const std::string& windowName) const;
    void GetWindowList(const std::string& windowName, std::vector<UIWindow*>& list) const;
    UIWindow* GetWindowAtIndex(int windowIndex) const;

    std::string ToString() const;

private:
    friend class UIWindow;

    int IndexOf(const UIWindow* window) const;
    void AnnounceIndicesFrom(int first);

    engine::Handle<UIBranchNode> _owner;
    int _sortCapacity = 0;
    float _planeCapacity = 0;
    std::vector<engine::Handle<UIWindow>> _childWindows;
};

}  // namespace Qv::RDCenter::Vista
