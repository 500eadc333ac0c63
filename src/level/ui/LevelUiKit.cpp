/*
 * Stateless helpers that the level's screens share for sound, text, sprites, panels, server calls
 * and placing nodes. Targets are looked up anew at each call, and the audio, label, image and
 * server helpers do nothing when theirs is missing. Panel helpers pass names on to QvVista, and
 * world placement goes through local placement, so both treat interface rectangles alike.
 */
#include "level/ui/LevelUiKit.h"

#include "content/audio/AudioManager.h"
#include "content/strings/LocalizationStringManager.h"
#include "engine/core/Log.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "shell/modules/SceneModule.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace Tandu::Game::levelui {

using Qv::RDCenter::Vista::QvVista;
using Qv::RDCenter::Vista::UIWindowUserData;

void PlayBtn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::BTN);
}

void PlaySound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

std::string Localised(const std::string& key) {
    return LocalizationStringManager::Instance().GetLanguageByKey(key);
}

std::string LocalisedWith(const std::string& key, const std::string& value) {
    // Only the first "{0}" is replaced; a text without one comes back unchanged. "Level {0}" with
    // "12" gives "Level 12".
    std::string text = Localised(key);
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) {
        // A label with a key follows the language, so the key has to go for a fixed text to stay.
        target->key.clear();
        target->text = text;
    }
}

void SetKey(const engine::Handle<engine::Text>& label, const std::string& key) {
    if (engine::Text* target = label.Get()) target->key = key;
}

void SetSprite(const engine::Handle<engine::Image>& image, const std::string& sprite, bool nativeSize) {
    engine::Image* target = image.Get();
    if (!target) return;
    target->sprite = sprite;
    // Sized after the sprite name is set, so that the new sprite is measured. Without a UiSystem
    // the sprite still changes and the size stays.
    if (nativeSize)
        if (engine::UiSystem* ui = engine::UiSystem::Current()) target->SetNativeSize(ui->Sprites());
}

UIWindowUserData* Record(std::string_view panel, const std::string& key) {
    auto* window = QvVista::GetPanelUIWindow(std::string(panel));
    return window ? window->GetUserData(key, true) : nullptr;
}

UIWindowUserData* OpenWithRecord(std::string_view panel, const std::string& key) {
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(panel));
    return window ? window->GetUserData(key, true) : nullptr;
}

void Open(std::string_view panel) {
    QvVista::GetOrOpenPanelUIWindow(std::string(panel));
}

void Close(std::string_view panel) {
    QvVista::ClosePanelUIWindow(std::string(panel));
}

bool IsOpen(std::string_view panel) {
    return QvVista::GetPanelUIWindow(std::string(panel)) != nullptr;
}

// Without a scene module neither `call` nor `onSuccess` runs. The callbacks are captured by value
// because the chain can outlive this function.
void ServerChain(const std::string& what, std::function<engine::Promise<>()> call, std::function<void()> onSuccess) {
    SceneModule* scenes = Module<SceneModule>();
    if (!scenes) return;
    scenes->showWaitting()
        .Then([call] { return call(); })
        .Then([onSuccess] {
            if (onSuccess) onSuccess();
        })
        .Catch([what](const std::string& message) { engine::LogWarning("{}: {}", what, message); })
        .Finally([] {
            // Looked up again, since the shell may have gone while the call was running.
            if (SceneModule* again = Module<SceneModule>()) again->hideWaitting();
        });
}

glm::vec3 WorldToLocal(const engine::Node& node, glm::vec3 world) {
    const glm::vec3 local = node.InverseTransformPoint(world);
    return {local.x, local.y, 0};
}

void PlaceLocal(engine::Node& node, glm::vec3 local) {
    if (auto* rect = node.Find<engine::UiRect>()) {
        const glm::vec3 now = node.LocalPosition();
        // Shifts the anchored position by the same step as the node, whatever its anchors: from
        // (10, 20) to (25, 5) adds (15, -15). The old position must be read before
        // SetLocalPosition, or the step would be zero.
        rect->anchoredPosition += glm::vec2(local.x - now.x, local.y - now.y);
    }
    node.SetLocalPosition(local);
}

void PlaceWorld(engine::Node& node, glm::vec3 world) {
    const glm::vec3 local = node.Parent() ? node.Parent()->InverseTransformPoint(world) : world;
    // Under a parent the node keeps its own depth; a root node takes the world depth.
    PlaceLocal(node, {local.x, local.y, node.Parent() ? node.LocalPosition().z : local.z});
}

}  // namespace Tandu::Game::levelui
