/*
 * Gives a view its link to an animation player, its open and close calls and a table of actions
 * that can be run by name. The window calls CallOnViewOpen after attaching the view, which runs
 * the view's own hook and then tries the first animation of the player. animatePlayer finds the
 * player and caches it, and the play and query methods work on that cache.
 */
#include "ui/vista/UIViewBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/extensions/TransformExt.h"
#include "ui/vista/IAnimatePlayer.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

namespace {
/// The first component on the node that is an animation player.
engine::Component* PlayerOn(const engine::Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        engine::Component& component = node.ComponentAt(i);
        // The component is returned, not the interface, so the caller can hold a handle that tells
        // when the player has died.
        if (component.IsAlive() && dynamic_cast<IAnimatePlayer*>(&component)) return &component;
    }
    return nullptr;
}
}  // namespace

UIViewBase::UIViewBase() = default;
UIViewBase::~UIViewBase() = default;

std::string UIViewBase::ToString() const {
    return fmt::format("[{}]{}", engine::ComponentTypes::NameOf(*this),
                       TransformExt::GetPathInHierarchy(&GetNode()).value_or(""));
}

void UIViewBase::OnDestroy() {
    _uiWindow = nullptr;
    _animatePlayer = nullptr;
    _animatePlayerComponent = nullptr;
}

IAnimatePlayer* UIViewBase::animatePlayer() {
    // The raw interface pointer is used only while the component handle beside it is still set;
    // once the component is gone, the search starts again.
    if (_animatePlayer && _animatePlayerComponent) return _animatePlayer;
    _animatePlayer = nullptr;
    const auto adopt = [this](engine::Component* component) {
        auto* player = dynamic_cast<IAnimatePlayer*>(component);
        if (!player) return false;
        player->setMandator(this);
        _animatePlayer = player;
        _animatePlayerComponent = component;
        return true;
    };
    if (adopt(m_AnimatePlayer.Get()) || adopt(PlayerOn(GetNode()))) return _animatePlayer;
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
        engine::Node& child = GetNode().Child(i);
        if (child.IsAlive() && adopt(PlayerOn(child))) return _animatePlayer;
    }
    return nullptr;
}

bool UIViewBase::CanPlayAnimate(const std::string& animateName) {
    IAnimatePlayer* player = animatePlayer();
    return player && player->CanPlay(animateName);
}

bool UIViewBase::PlayAnimate(const std::string& animateName) {
    // Reads the cache and does not search. Before animatePlayer or CanPlayAnimate has found a
    // player, this returns false even if one sits on the node.
    return _animatePlayer && _animatePlayerComponent && _animatePlayer->Play(animateName);
}

bool UIViewBase::IsPlayingAnimate(const std::string& animateName) {
    return _animatePlayer && _animatePlayerComponent && _animatePlayer->IsPlaying(animateName);
}

void UIViewBase::CallOnViewOpen() {
    if (!_onViewOpenCalled) {
        // Set before the hook, so a nested call from inside OnViewOpen does not run it a second
        // time.
        _onViewOpenCalled = true;
        OnViewOpen();
    }
    TryAnimateOpenUI();
}

void UIViewBase::CallOnViewClose() {
    // A view that was never opened gets no close hook, but its player's completion listeners are
    // cleared either way.
    if (_onViewOpenCalled) OnViewClose();
    if (IAnimatePlayer* player = animatePlayer()) player->onPlayComplete().Clear();
}

bool UIViewBase::TryAnimateOpenUI() {
    if (!m_AnimateOpenUI) return false;
    IAnimatePlayer* player = animatePlayer();
    if (!player) return false;
    const std::optional<std::string> name = player->GetAnimateNameAt(0);
    if (!name) return false;
    // An open animation that is already running counts as success and is not started again.
    if (IsPlayingAnimate(*name)) return true;
    return CanPlayAnimate(*name) && PlayAnimate(*name);
}

void UIViewBase::CloseParentWindow() {
    if (UIWindow* window = uiWindow(); window && window->initPhase() != 0) window->CloseMyself();
}

void UIViewBase::RegisterMethodAction(std::function<void()> action, const std::string& methodName) {
    // An empty action is ignored and leaves an earlier one under that name in place; a real one
    // replaces it.
    if (!action) return;
    _methodActions[methodName] = std::move(action);
}

bool UIViewBase::UnRegisterMethodAction(const std::string& methodName) {
    return _methodActions.erase(methodName) > 0;
}

void UIViewBase::InvokeMethodAction(const std::string& methodName) {
    const auto found = _methodActions.find(methodName);
    if (found == _methodActions.end()) {
        // Views register what may be called on them; the engine has no call by name.
        engine::LogWarning("{} has no view method {}", ToString(), methodName);
        return;
    }
    // Called through a copy, because the action may unregister or replace itself and so destroy
    // the function stored in the map.
    const std::function<void()> action = found->second;
    action();
}

}  // namespace Qv::RDCenter::Vista
