#include "meta/menu/UIScene.h"

#include "content/audio/AudioManager.h"
#include "engine/scene/ComponentTypes.h"
#include "meta/menu/BottomPanel.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/HundredTreasureModule.h"
#include "shell/modules/SceneModule.h"
#include "ui/kit/LoadingManager.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(UIScene)

using Qv::RDCenter::Vista::QvVista;

namespace {

constexpr float kSettleSeconds = 0.5f;
constexpr float kFillSeconds = 0.3f;
constexpr int kFullProgress = 100;

/// The bottom bar stays open across the change from the goose menu; it must then learn which screen it serves.
void OpenBottomBar() {
    const std::string key(UIPanelName::BottomPanel);
    if (QvVista::GetPanelUIWindow(key)) {
        Qv::RDCenter::Vista::UIWindow* window = QvVista::GetOrOpenPanelUIWindow(key);
        if (auto* bar = window ? dynamic_cast<BottomPanel*>(window->viewBehaviour()) : nullptr) bar->RefreshSceneType();
        return;
    }
    QvVista::OpenPanelUIWindow(key);
}

}  // namespace

void UIScene::Start() {
    StartRoutine(StartRoutineImpl());
}

engine::Routine UIScene::StartRoutineImpl() {
    if (auto* scenes = menu::Module<Tandu::Game::SceneModule>())
        scenes->SetMainScene(Tandu::Game::MainSceneType::Level);
    // A step of the treasure climb waiting to be seen takes the whole screen first; its close opens the bars.
    auto* treasure = menu::Module<Tandu::Game::HundredTreasureModule>();
    if (treasure && treasure->GetHundredTreasureOldResidualNumber() >= 1) {
        QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::HundredTreasurePanel));
    } else {
        QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::TopPanel));
        QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::MainPanel));
        OpenBottomBar();
    }
    co_await engine::NextFrame();
    co_await engine::Seconds(kSettleSeconds);
    LoadingManager::Instance().SetProgress(kFullProgress, true);
    co_await engine::Seconds(kFillSeconds);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBgm_entryMusic(AudioEnum::BGM_ENTRY);
    LoadingManager::Instance().CloseLoading();
}
