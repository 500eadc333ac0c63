/*
 * Moves the player between scenes as promise chains: the loading panel opens, the assets and the
 * scene load, and the panel closes at the end on success and failure alike. The castle entries end
 * in a dialog that can run the same entry again, while the main menu hands its outcome to the
 * caller. Work that belongs to other parts of the shell goes through optional callbacks in
 * ShellServices, and one that is not installed is logged and passed over. The name of the current
 * scene is noted once its load has succeeded.
 */
#include "shell/modules/SceneModule.h"

#include "content/assets/AssetLoaderUtil.h"
#include "engine/core/Log.h"
#include "framework/base/StageSingleton.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/PlayBuffManager.h"
#include "storage/UserDataManager.h"
#include "ui/kit/WarningPanel.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace Tandu::Game {

namespace {
using Qv::RDCenter::Vista::QvVista;
using Qv::RDCenter::Vista::UIWindow;
constexpr std::string_view kShownKey = "_";
constexpr int kMainPageRewardCountdown = 1;

// Logs and returns, so a chain that meets an empty callback still goes on to its next step.
void MissingRoad(std::string_view road) {
    engine::LogError("the shell's road '{}' is not installed", road);
}
}  // namespace

// Puts the settings for the next level back to their defaults and looks up the castle module,
// which Jump2Castle tests for null before use.
void SceneModule::Inited() {
    GameModuleBase::Inited();
    mCastleModule = Game::Instance().GetModule<CastleModule>();
    levelStartUseItemTypeList.clear();
    curGooseLevelModel = GooseLevelModel::Normal;
    curLevelType = MainSceneType::GooseLevel;
    // The local buffs live from start-up on: every level entry reads their multiplier.
    if (!PlayBuffManager::instance) {
        engine::Handle<engine::Node> node = engine::Node::Create("PlayBuffManager", Qv::RDCenter::detail::BootNode());
        node->Add<PlayBuffManager>();
    }
}

// Both panels share this path. A window that cannot be opened rejects at once, which sends a
// castle entry straight to its Catch.
engine::Promise<> SceneModule::OpenAndWaitShown(std::string_view key) {
    engine::Promise<> shown;
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(key));
    if (!window) {
        shown.Reject("no panel " + std::string(key));
        return shown;
    }
    // The callback holds its own copy of the promise; resolving that copy settles the one already
    // returned to the caller.
    if (auto* data = window->GetUserData(std::string(kShownKey), true)) data->OnShowed = [shown] { shown.Resolve(); };
    return shown;
}

engine::Promise<> SceneModule::ShowLoading() {
    return OpenAndWaitShown(kLoadingPanel);
}

void SceneModule::HideLoading() {
    QvVista::ClosePanelUIWindow(std::string(kLoadingPanel), -1);
}

engine::Promise<> SceneModule::showWaitting() {
    return OpenAndWaitShown(kWaitingPanel);
}

void SceneModule::hideWaitting() {
    QvVista::ClosePanelUIWindow(std::string(kWaitingPanel), -1);
}

// The action runs before curSceneName changes, so it still reads the name of the scene being left.
void SceneModule::LoadSceneAsync(const std::string& sceneName, std::function<void()> action) {
    AssetLoaderUtil::LoadSceneAsync(
        sceneName,
        [this, sceneName, action = std::move(action)](bool loaded, const std::string&) {
            if (!loaded) return;
            if (action) action();
            curSceneName = sceneName;
        },
        false);
}

engine::Promise<> SceneModule::LoadLevelScene(std::string_view sceneName) {
    // The load finishes after this call has returned, so the name is copied into a string that the
    // callback can own instead of a view.
    const std::string name(sceneName);
    return AssetLoaderUtil::LoadScenePromise(name, false).Then([this, name] { curSceneName = name; });
}

// The order matters: the theme is prepared before the scene that shows it loads, and the loading
// panel stays up until the guide logic has settled.
void SceneModule::Jump2Castle() {
    ShowLoading()
        .Then([] { return BgTexManagerCastleIn::Instance().PrepareTheme(false); })
        .Then([this] {
            // Theme textures are reloaded when the castle differs from the one last entered. With
            // last 2 and current 3 they reload and last becomes 3; entering castle 3 again skips
            // the reload.
            if (mCastleModule && mCastleModule->lastCastleIndex != mCastleModule->curCastleIndex()) {
                if (auto& road = ShellServices::Get().reloadThemeTextures)
                    road();
                else
                    MissingRoad("reloadThemeTextures");
                mCastleModule->lastCastleIndex = mCastleModule->curCastleIndex();
            }
            if (auto& road = ShellServices::Get().resetGuideState)
                road();
            else
                MissingRoad("resetGuideState");
            // This is the count kept in UserDataManager; the module's own member of the same name
            // is not touched.
            UserDataManager::Instance().failureInCastleCount = 0;
            // The buff multiplier is read once here and cached, before the level scene starts to
            // load.
            UserDataManager::Instance().multiRewardCache = PlayBuffManager::CurrentMultiplier();
            return LoadLevelScene(ConstVariant::castleInSceneN);
        })
        .Then([] {
            // Returning the callback's promise makes the chain wait for it; the resolved promise
            // below lets the entry finish without it.
            auto& road = ShellServices::Get().loadGuideLogic;
            if (road) return road(std::string(ConstVariant::castleInSceneN));
            MissingRoad("loadGuideLogic");
            return engine::Promise<>::Resolved();
        })
        .Then([this] { HideLoading(); })
        .Catch([this](const std::string& message) {
            engine::LogError("Jump2Castle: {}", message);
            // The loading panel goes first so that it does not lie over the dialog. A retry starts
            // the whole chain again, loading panel included.
            HideLoading();
            OfferRetry([this] { Jump2Castle(); });
        });
}

// Differs from Jump2Castle in the argument to PrepareTheme and the scene it loads, and it does
// without the texture reload, the guide reset and the guide logic.
void SceneModule::Jump2Castle_daE() {
    ShowLoading()
        .Then([] { return BgTexManagerCastleIn::Instance().PrepareTheme(true); })
        .Then([this] {
            UserDataManager::Instance().failureInCastleCount = 0;
            UserDataManager::Instance().multiRewardCache = PlayBuffManager::CurrentMultiplier();
            return LoadLevelScene(ConstVariant::castleDaEInSceneN);
        })
        .Then([this] { HideLoading(); })
        .Catch([this](const std::string& message) {
            engine::LogError("Jump2Castle_daE: {}", message);
            HideLoading();
            OfferRetry([this] { Jump2Castle_daE(); });
        });
}

void SceneModule::OfferRetry(std::function<void()> retry) {
    // A level that cannot be entered must not leave the player before an empty screen: say so, and offer it again.
    UIWindow* window = QvVista::OpenPanelUIWindow(std::string(kWarningPanel));
    if (!window) return engine::LogError("no window to offer the level again");
    // The dialog finds its texts and its confirm action in this user data; the retry is moved into
    // it and outlives this call.
    window->GetUserData("WarningData", true)->userObject =
        warningData(std::nullopt, std::string("Common_Error_1"), std::string("Common_Retry"), std::string("Cancel"),
                    std::move(retry));
}

// The caller gets its own promise at once, and it settles when the chain below ends. No retry is
// offered here, so handling a failure is up to the caller.
engine::Promise<> SceneModule::Jump2EntryScene() {
    engine::Promise<> done;
    ShowLoading()
        .Then([] { return AssetLoaderUtil::LoadScenePromise(std::string(ConstVariant::lookDevScene), false); })
        .Then([this, done] {
            HideLoading();
            if (auto& road = ShellServices::Get().reportMainPageView)
                road(std::string(), kMainPageRewardCountdown);
            else
                MissingRoad("reportMainPageView");
            // Set before the promise resolves, so that whoever waits on it reads the new scene
            // name.
            curSceneName = std::string(ConstVariant::lookDevScene);
            done.Resolve();
        })
        .Catch([this, done](std::exception_ptr error) {
            HideLoading();
            done.Reject(error);
        });
    return done;
}

}  // namespace Tandu::Game
