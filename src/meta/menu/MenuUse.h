#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Promise.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "shell/Game.h"
#include "ui/widgets/UIButton.h"

/// Small things every menu screen does: reach a module, play the button sound, close the reward show before a
/// screen change, show or hide a referenced object.
namespace menu {

/// The module, or null while the shell has not registered it (a scene opened on its own, as in a test).
/// The shell is looked for, never made: a menu must not start a shell of its own.
template <class T>
T* Module() {
    const auto shells = engine::World::Current().FindAll<Tandu::Game::Game>();
    return shells.empty() ? nullptr : shells.front()->GetModule<T>();
}

void PlayButtonSound();
/// Binds a tap of the button, when there is one: the button sound plays, then the action runs.
void OnTap(const engine::Handle<UIButton>& button, std::function<void()> action);
/// Every main-menu button closes an open reward show first, so that the show never plays over another screen.
void CloseRewardShow();
/// The localised text of a key in the current language.
std::string Localised(const std::string& key);
/// A toast of a localised key for three seconds.
void ToastKey(const std::string& key);

/// Runs a module request behind the waiting overlay, which goes in every case; `done` runs, bound to `owner`, when
/// the request succeeds, and a refusal is logged as a warning (the module has shown its own toast).
void BehindWaiting(const engine::Object& owner, std::function<engine::Promise<>()> request, std::function<void()> done);

inline void SetActive(engine::Component* component, bool active) {
    if (component) component->GetNode().SetActive(active);
}
inline void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace menu
