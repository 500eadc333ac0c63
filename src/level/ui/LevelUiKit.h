#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "content/audio/AudioEnum.h"
#include "engine/core/Handle.h"
#include "engine/core/Promise.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Game.h"
#include "ui/vista/UIWindowUserData.h"

/// What the level's screens do alike: find modules, play the button sound, show texts, open panels with their
/// records, and run a server call under the waiting overlay.
namespace Tandu::Game::levelui {

/// The object behind a scene singleton, whether it is kept as a pointer or a handle.
template <class T>
T* Ptr(T* object) {
    return object;
}
template <class T>
T* Ptr(const engine::Handle<T>& handle) {
    return handle.Get();
}

/// The module, or null without a shell. The shell is looked for, never made: a screen closed while the world ends
/// must not start a shell of its own.
template <class T>
T* Module() {
    const auto shells = engine::World::Current().FindAll<Game>();
    return shells.empty() ? nullptr : shells.front()->GetModule<T>();
}

void PlayBtn();
void PlaySound(AudioEnum sound);
std::string Localised(const std::string& key);
/// The localised text with "{0}" replaced.
std::string LocalisedWith(const std::string& key, const std::string& value);

template <class T>
void SetActive(const engine::Handle<T>& handle, bool active) {
    if (T* target = handle.Get()) target->GetNode().SetActive(active);
}
inline void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (engine::Node* target = node.Get()) target->SetActive(active);
}
void SetText(const engine::Handle<engine::Text>& label, const std::string& text);
/// A label that shows a localised text and follows the language.
void SetKey(const engine::Handle<engine::Text>& label, const std::string& key);
void SetSprite(const engine::Handle<engine::Image>& image, const std::string& sprite, bool nativeSize);

/// The window's record under `key`, created when missing; null when the panel is not open.
Qv::RDCenter::Vista::UIWindowUserData* Record(std::string_view panel, const std::string& key);
/// Opens the panel (or finds it open) and returns its record "_" (created).
Qv::RDCenter::Vista::UIWindowUserData* OpenWithRecord(std::string_view panel, const std::string& key = "_");
void Open(std::string_view panel);
void Close(std::string_view panel);
bool IsOpen(std::string_view panel);

/// Shows the waiting overlay, runs the call, then `onSuccess`; a refusal is logged as a warning with `what`; the
/// overlay hides in every case.
void ServerChain(const std::string& what, std::function<engine::Promise<>()> call, std::function<void()> onSuccess);

/// A world point in the local space of a node, on its plane.
glm::vec3 WorldToLocal(const engine::Node& node, glm::vec3 world);
/// Moves a node to a local point; an interface rectangle keeps the place through later layouts.
void PlaceLocal(engine::Node& node, glm::vec3 local);
/// Moves a node to a world point on its parent's plane.
void PlaceWorld(engine::Node& node, glm::vec3 world);

}  // namespace Tandu::Game::levelui
