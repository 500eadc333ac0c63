/*
 * Implements the helpers the menu screens share for sound, button taps, localised toasts and
 * module requests. Audio and scene services are looked up at the moment of use and left out when
 * missing, so a menu scene also works on its own.
 */
#include "meta/menu/MenuUse.h"

#include "content/audio/AudioManager.h"
#include "engine/assets/StringTable.h"
#include "engine/core/Log.h"
#include "shell/modules/SceneModule.h"
#include "ui/kit/SimpleTip.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

namespace menu {

using Qv::RDCenter::Vista::QvVista;

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::BTN);
}

// The button is tested once, at binding; `action` is called untested at the tap, so it must not be
// empty.
void OnTap(const engine::Handle<UIButton>& button, std::function<void()> action) {
    if (!button) return;
    button->AddListener([action = std::move(action)](UIButton&) {
        PlayButtonSound();
        action();
    });
}

void CloseRewardShow() {
    const std::string key(UIPanelName::VictoryShowPanel);
    if (QvVista::GetPanelUIWindow(key)) QvVista::ClosePanelUIWindow(key);
}

std::string Localised(const std::string& key) {
    // The texts that labels with a key show, so that typed-in and keyed labels change language together.
    return engine::StringTable::Get().Text(key);
}

void ToastKey(const std::string& key) {
    SimpleTip::ShowTip(Localised(key), 3.0f);
}

// The order of the chain matters: `Catch` stands after `done`, so a rejection at an earlier step
// skips the rest and is logged, and `Finally` comes last to take the overlay down either way.
// Without a scene module the chain starts resolved, and the request runs with no overlay.
void BehindWaiting(const engine::Object& owner, std::function<engine::Promise<>()> request,
                   std::function<void()> done) {
    auto* scenes = Module<Tandu::Game::SceneModule>();
    engine::Promise<> shown = scenes ? scenes->showWaitting() : engine::Promise<>::Resolved();
    shown.Then([request] { return request(); })
        .Then(owner,
              [done] {
                  if (done) done();
              })
        .Catch([](const std::string& message) { engine::LogWarning("{}", message); })
        .Finally([] {
            // Looked up again because the request may take long, and the module found at its start
            // may be gone by now.
            if (auto* again = Module<Tandu::Game::SceneModule>()) again->hideWaitting();
        });
}

}  // namespace menu
