#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

namespace Qv::RDCenter::Vista {

class IAnimatePlayer;
class UIWindow;

/// The base of every view: the content a window shows, with its open, visibility and close hooks and its open and
/// close animations (the first names of its animation player).
class UIViewBase : public engine::Behaviour {
public:
    UIViewBase();
    ~UIViewBase() override;

    /// The preferred animation player; else one on the view object or on a direct child.
    engine::Handle<engine::Component> m_AnimatePlayer;
    bool m_AnimateOpenUI = true;
    bool m_AnimateCloseUI = true;
    /// The window survives the unloading of the active scene.
    bool keepAliveOnSceneChanged = false;
    /// A template may preset the key; the window writes its own here when it attaches the view.
    std::string _assetKey;
    ENGINE_DERIVED_FIELDS(Behaviour, m_AnimatePlayer, m_AnimateOpenUI, m_AnimateCloseUI, keepAliveOnSceneChanged,
                          _assetKey)

    std::string ToString() const;
    virtual void OnViewOpen() = 0;
    virtual void OnViewVisible(bool /*visible*/) {}
    virtual void OnViewClose() = 0;
    void OnDestroy() override;
    /// A view placed in a scene without a window hands its parent to the root for adoption.
    void Start() override;
    virtual bool CanPlayAnimate(const std::string& animateName);
    virtual bool PlayAnimate(const std::string& animateName);
    virtual bool IsPlayingAnimate(const std::string& animateName);

    UIWindow* uiWindow() const { return _uiWindow.Get(); }
    const std::string& assetKey() const { return _assetKey; }
    engine::UiCanvas* viewCanvas() const { return GetNode().Find<engine::UiCanvas>(); }
    engine::UiRect* rectXF() const { return GetNode().Find<engine::UiRect>(); }
    /// The view's input hit tester: a group on the view object whose raycasts the window turns on and off.
    engine::UiGroup* raycaster() const { return GetNode().Find<engine::UiGroup>(); }
    IAnimatePlayer* animatePlayer();
    /// How many names at the start of the player's list belong to the window system.
    int numberOfReserveAnimate() const { return (m_AnimateCloseUI ? 1 : 0) + (m_AnimateOpenUI ? 1 : 0); }

    void CallOnViewOpen();
    void CallOnViewClose();
    void CallOnViewVisible(bool visible) { OnViewVisible(visible); }
    bool TryAnimateOpenUI();
    void CloseParentWindow();
    bool onViewOpenCalled() const { return _onViewOpenCalled; }

    // View methods by name. A view registers what callers may queue on its window.
    void RegisterMethodAction(std::function<void()> action, const std::string& methodName);
    bool UnRegisterMethodAction(const std::string& methodName);
    /// Runs the action registered under the name; an unknown name is logged and skipped.
    void InvokeMethodAction(const std::string& methodName);
    void ClearAllMethodActions() { _methodActions.clear(); }

private:
    friend class UIWindow;
    friend class UIRoot;

    engine::Handle<UIWindow> _uiWindow;
    IAnimatePlayer* _animatePlayer = nullptr;
    engine::Handle<engine::Component> _animatePlayerComponent;
    std::map<std::string, std::function<void()>> _methodActions;
    bool _onViewOpenCalled = false;
};

}  // namespace Qv::RDCenter::Vista
