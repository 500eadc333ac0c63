#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "ui/vista/VistaEvents.h"

namespace Qv::RDCenter::Vista {

class UILayer;
class UIRoot;
class UIWindow;
class UIWindowContainer;

/// Something of the window tree known by a name that does not change: a layer by its object's name, a window by
/// its asset key.
class IHasFixName {
public:
    virtual ~IHasFixName() = default;
    virtual std::string GetFixName() const = 0;
};

/// A node of the window tree that holds a stack of child windows: a layer or a window.
class UIBranchNode : public engine::Behaviour, public IHasFixName {
public:
    UIBranchNode();
    ~UIBranchNode() override;

    virtual void onSortOrderBaseChanged(int sortingOrder);
    virtual void Init();
    virtual void Release();
    void OnDestroy() override;

    engine::Node& XF() const { return GetNode(); }
    engine::UiRect* rectXF() const { return GetNode().Find<engine::UiRect>(); }
    /// The node object's own canvas.
    engine::UiCanvas* canvas() const { return GetNode().Find<engine::UiCanvas>(); }
    UIRoot* uiRoot();
    UILayer* uiLayer();
    UIBranchNode* parentBranchNode();

    int sortOrderBase() const { return _sortOrderBase; }
    void setSortOrderBase(int value);
    int initPhase() const { return _initPhase; }
    /// Never null: made on first request.
    UIWindowContainer& GetWindowContainer();
    bool HasWindowContainer() const { return _windowContainer != nullptr; }

    /// Raised with a child window when it opens in, or closes from, this node's stack.
    EngineEvent_UIWindow onChildWindowOpen;
    EngineEvent_UIWindow onChildWindowClose;
    void CallOnChildWindowOpen(UIWindow& window) { onChildWindowOpen.Raise(window); }
    void CallOnChildWindowClose(UIWindow& window) { onChildWindowClose.Raise(window); }

    /// Whether the canvas decides the sorting of the whole tree this node is in.
    bool IsRootCanvas(const engine::UiCanvas* canvas);

protected:
    friend class UIWindowContainer;
    friend class UIRoot;

    std::unique_ptr<UIWindowContainer> _windowContainer;
    int _initPhase = 0;
    engine::Handle<UIBranchNode> _parentBranchNode;
    engine::Handle<UILayer> _uiLayer;
    engine::Handle<UIRoot> _uiRoot;
    int _sortOrderBase = 0;
};

}  // namespace Qv::RDCenter::Vista
