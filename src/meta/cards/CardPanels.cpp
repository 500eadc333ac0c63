/*
 * Wraps the module lookups, overlay, toasts, panel opening and sprite names that the card panels
 * share. The helpers hold no state of their own and go through the running game's modules and
 * singletons. OpenWithData joins several of them: it checks HasView, raises the waiting overlay,
 * opens the window, stores the value and arranges for the overlay to go.
 */
#include "meta/cards/CardPanels.h"

#include "content/audio/AudioManager.h"
#include "content/strings/LocalizationStringManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "shell/Game.h"
#include "shell/modules/SceneModule.h"
#include "ui/kit/SimpleTip.h"
#include "ui/vista/DefaultUIViewConfigTable.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"

namespace Tandu::Cards {

namespace {
constexpr float kToastSeconds = 3.0f;
constexpr int kPlainPackBack = 3;
}  // namespace

Game::CodexModule* Codex() {
    return Game::Game::Instance().GetModule<Game::CodexModule>();
}

void PlayButton() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::BTN);
}

std::string Localised(std::string_view key) {
    return LocalizationStringManager::Instance().GetLanguageByKey(std::string(key));
}

void ShowTip(engine::Node* hint, std::string_view key) {
    // Stores the key itself, not the translated text that Toast passes on. A null hint, or one
    // without lettering, is ignored.
    if (auto* lettering = hint ? hint->Find<engine::Text>() : nullptr) lettering->key = std::string(key);
}

void Toast(std::string_view key) {
    SimpleTip::ShowTip(Localised(key), kToastSeconds);
}

void ShowWaiting() {
    if (auto* scenes = Game::Game::Instance().GetModule<Game::SceneModule>()) scenes->showWaitting();
}

void HideWaiting() {
    if (auto* scenes = Game::Game::Instance().GetModule<Game::SceneModule>()) scenes->hideWaitting();
}

void Warn(std::string_view what, const std::string& message) {
    engine::LogWarning("{}: {}", what, message);
}

bool HasView(std::string_view key) {
    auto* root = Qv::RDCenter::Vista::UIRoot::Instance();
    // A missing root or table counts as an unknown panel, so callers need no check of their own.
    auto* table = root ? root->GetNode().Find<Qv::RDCenter::Vista::DefaultUIViewConfigTable>() : nullptr;
    return table && table->GetUIViewConfig(std::string(key)) != nullptr;
}

Qv::RDCenter::Vista::UIWindow* OpenWithData(std::string_view key, std::any value, bool waiting) {
    if (!HasView(key)) return nullptr;
    // Once the overlay is up, both ways out must take it down: HideWaiting here when no window
    // comes, OnShowed when one does.
    if (waiting) ShowWaiting();
    auto* window = Qv::RDCenter::Vista::QvVista::GetOrOpenPanelUIWindow(std::string(key));
    if (!window) {
        if (waiting) HideWaiting();
        return nullptr;
    }
    auto* data = window->GetUserData("_", true);
    // An empty value leaves whatever "_" already holds untouched.
    if (value.has_value()) data->userObject = std::move(value);
    if (waiting) data->OnShowed = [] { HideWaiting(); };
    return window;
}

void SetActive(engine::Component* component, bool active) {
    if (component) component->GetNode().SetActive(active);
}

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

void SetSprite(engine::Image* image, const std::string& sprite, bool native) {
    if (!image) return;
    image->sprite = sprite;
    if (!native) return;
    // Without a current UI system the sprite still changes and the size stays as it was.
    if (engine::UiSystem* ui = engine::UiSystem::Current()) image->SetNativeSize(ui->Sprites());
}

std::string CardFaceSprite(int quality, const std::string& atlas) {
    return atlas + "bg_" + std::to_string(quality);
}

std::string CardIconSprite(const Conf::Collection_card& card, const std::string& atlas) {
    return atlas + "card_icon_" + std::to_string(card.ModelID);
}

std::string PackBackSprite(int quality, const std::string& atlas) {
    // Quality 3 gives "cards/cardpack_0" and quality 4 gives "cards/cardpack_4" with the default
    // folder.
    return atlas + "cardpack_" + std::to_string(quality <= kPlainPackBack ? 0 : quality);
}

std::string CardName(int cardId) {
    return Localised("Card_" + std::to_string(cardId) + "_Name");
}

}  // namespace Tandu::Cards
