/*
 * Brings the game from launch to its first scene and passes pause, focus and quit on to the
 * modules. Startup registers the modules and loads the player data; InitPanel then prepares the
 * panels and chooses between the first level and a scene load, and both roads end in
 * FinishStartup. A failure on the way offers a retry or falls back to the next road, so that the
 * loading screen does not stay up. Pausing runs on two flags: ResumeGame only asks for the resume,
 * and OnLateUpdate carries it out.
 */
#include "shell/Game.h"

#include "content/assets/AssetLoaderUtil.h"
#include "content/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "shell/modules/LeaderboardModules.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/PlayerCompetitionModule.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/WatchADCountdownManager.h"
#include "shell/time/GameTimeUtil.h"
#include "storage/UserDataManager.h"
#include "storage/Vlt.h"
#include "ui/vista/QvVista.h"

namespace Tandu::Game {

namespace {
// Written once, at the first start of an installation, beside the code version of every start.
constexpr std::string_view kApplicationVersion = "1.0.0";
// Marks of the loading bar in the order they are reached: 20 when the player data arrives, 40
// before the panels open, 80 before the menu or named scene loads, 100 at the end.
constexpr int kProgressPlayerData = 20;
constexpr int kProgressPanels = 40;
constexpr int kProgressMenuLoading = 80;
constexpr int kProgressDone = 100;
constexpr float kFirstRunDelaySeconds = 0.3f;
constexpr std::string_view kGooseMenuScene = "DaEmainScene";
constexpr std::string_view kWaitingPanel = "waittingPanel";
}  // namespace

void Game::Init() {
    const auto settings = GameInfoDef::Instance();
    // Without the settings object the version falls back to the default of GameInfoDef.
    Kvt::Vlt::SetInt("CodeVersion", settings ? settings->Version : GameInfoDef{}.Version, false);
    if (!Kvt::Vlt::HasKey("OrigVersion")) Kvt::Vlt::SetString("OrigVersion", std::string(kApplicationVersion), false);
}

void Game::Startup() {
    // A second call does nothing, so the modules are not registered twice.
    if (m_started) return;
    m_started = true;
    m_bGamePaused = false;
    RegisterModules();
    if (AudioManager* audio = AudioManager::Instance()) audio->Init();
    inited = true;
    engine::LogInfo("开始PlayerModule....");
    LoadPlayerData();
}

void Game::RegisterModules() {
    RegisterModuleTable(m_modules);
    // Two passes: the Init of all modules has run before the first Inited, so Inited can count on
    // the other modules being set up.
    m_modules.ForEach([](GameModuleBase& module) { module.Init(); });
    m_modules.ForEach([](GameModuleBase& module) { module.Inited(); });
}

// Also the retry action of the error message below, so it has to stand being run again after a
// failure.
void Game::LoadPlayerData() {
    PlayerModule* player = GetModule<PlayerModule>();
    player->GetPlayerData()
        .Then(*this,
              [this] {
                  ShellServices::SetProgress(kProgressPlayerData);
                  // The waiting actions run before the module checks and the panels that follow.
                  RunAfterPlayerData();
                  if (auto* hundredfold = GetModule<HundredfoldCollectionModule>())
                      hundredfold->CheckHundredfoldCollectionDetails();
                  if (auto* flowerRank = GetModule<FlowerRankModule>()) flowerRank->CheckFlowerRankDetails();
                  if (auto* race = GetModule<PlayerCompetitionModule>()) race->SetPlayerCompetitionRecordListData();
                  StartRoutine(InitPanel());
                  if (auto& report = ShellServices::Get().reportLoginSuccess) report();
              })
        .Catch(*this, [this](const std::string& message) {
            engine::LogWarning("player data: {}", message);
            // The loading canvas would otherwise stand for ever: say so, and let the player try again.
            ShellServices::ShowStartupError(message, [this] { LoadPlayerData(); });
        });
}

// Before the data is there the action is queued; afterwards it runs inside this call, before it
// returns. An empty action is dropped.
void Game::WhenPlayerDataApplied(std::function<void()> action) {
    if (!action) return;
    if (m_playerDataApplied) return action();
    m_afterPlayerData.push_back(std::move(action));
}

void Game::RunAfterPlayerData() {
    // Set before the loop, so that an action queued by another runs directly instead of joining a
    // list this run no longer reads.
    m_playerDataApplied = true;
    // Taken first: an action may queue another, which then runs at once.
    auto waiting = std::move(m_afterPlayerData);
    m_afterPlayerData.clear();
    for (auto& action : waiting) action();
}

engine::Routine Game::InitPanel() {
    ShellServices::SetProgress(kProgressPanels);
    // All panels are opened before the first is closed, and both loops finish before the first
    // wait, so this falls within one frame.
    for (const std::string& key : initPanelList) Qv::RDCenter::Vista::QvVista::GetOrOpenPanelUIWindow(key);
    for (const std::string& key : initPanelList) Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(key, -1);
    co_await engine::EndOfFrame();
    // A named scene comes before the first-run test, so even a fresh installation goes to it and
    // skips the first level.
    if (!ShellServices::Get().startScene.empty()) {
        EnterGooseMenu();
    } else if (UserDataManager::Instance().ifFirstRun()) {
        co_await engine::Seconds(kFirstRunDelaySeconds);
        EnterFirstGooseLevel();
    } else {
        EnterGooseMenu();
    }
}

void Game::EnterFirstGooseLevel() {
    auto& road = ShellServices::Get().startFirstGooseLevel;
    if (!road) {
        engine::LogError("the shell's road 'startFirstGooseLevel' is not installed");
        EnterGooseMenu();
        return;
    }
    // The only road that finishes as a first run; falling back to the menu finishes as an ordinary
    // start, without the new-role call.
    road().Then(*this, [this] { FinishStartup(true); }).Catch(*this, [this](const std::string& message) {
        // A refused first level must not leave the player with nothing: the menu is the way in.
        engine::LogWarning("first goose level: {}", message);
        EnterGooseMenu();
    });
}

void Game::EnterGooseMenu() {
    ShellServices::SetProgress(kProgressMenuLoading);
    // A scene that no menu leads to, named for developers and tests, takes the menu's place.
    const std::string& named = ShellServices::Get().startScene;
    // A named level starts on the server as the level-start window starts one, so that its result is taken.
    const bool level = named == ConstVariant::castleInSceneN || named == ConstVariant::castleInMoneySceneN ||
                       named == ConstVariant::castleInMonsterSceneN;
    // Null both for a scene that is not a level and when the level module is missing; either way
    // the scene loads without a server start.
    if (auto* levels = level ? GetModule<LevelModule>() : nullptr) {
        levels->StartLevel({})
            .Then(*this, [this] { LoadStartScene(); })
            .Catch(*this, [this](const std::string& message) {
                engine::LogWarning("named level start: {}", message);
                // A refused start is logged and the scene still loads.
                LoadStartScene();
            });
        return;
    }
    LoadStartScene();
}

void Game::LoadStartScene() {
    const std::string& named = ShellServices::Get().startScene;
    AssetLoaderUtil::LoadSceneAsync(
        named.empty() ? std::string(kGooseMenuScene) : named,
        [alive = Alive()](bool loaded, const std::string&) {
            // The load may outlast this object, so both callbacks hold a handle and test it
            // instead of capturing `this`.
            Game* self = alive.Get();
            if (!self) return;
            if (loaded) return self->FinishStartup(false);
            // The retry repeats the scene load alone, not the level start before it.
            ShellServices::ShowStartupError("LoadSceneAsync Error", [alive] {
                if (Game* again = alive.Get()) again->LoadStartScene();
            });
        },
        false);
}

// The shell's hooks are optional and tested before each call; without accountName the login hook
// gets an empty name. It runs before the new-role hook, which needs a first run and an account
// reported as new. The loading screen closes after both.
void Game::FinishStartup(bool firstRun) {
    ShellServices& services = ShellServices::Get();
    const std::string account = services.accountName ? services.accountName() : std::string();
    if (services.afterLogin) services.afterLogin(account);
    if (firstRun && services.isNewAccount && services.isNewAccount() && services.newRoleCreate)
        services.newRoleCreate();
    ShellServices::SetProgress(kProgressDone, true);
    ShellServices::CloseLoading();
    Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(std::string(kWaitingPanel), -1);
}

void Game::OnUpdate() {
    // The advert countdown stands still while the game is paused.
    if (m_bGamePaused) return;
    Qv::RDCenter::Singleton<WatchADCountdownManager>::Inst().OnUpdate(engine::World::Current().GetClock().DeltaTime());
}

void Game::OnLateUpdate() {
    if (!m_tempGamePausedFlag) return;
    // Cleared before the resume, so a request made while the modules resume is kept for the next
    // frame.
    m_tempGamePausedFlag = false;
    ResumeOnAppResume();
}

void Game::PauseGame() {
    Qv::RDCenter::Singleton<WatchADCountdownManager>::Inst().AdBeginTime();
    m_bGamePaused = true;
    m_modules.ForEach([](GameModuleBase& module) { module.OnGamePause(); });
}

// Resumes in two parts: the modules hear OnGameResumeImmediately at once, and the rest waits for
// the next late update. Until then the game still counts as paused.
void Game::ResumeGame() {
    if (!m_bGamePaused) return;
    m_modules.ForEach([](GameModuleBase& module) { module.OnGameResumeImmediately(); });
    // Tested again, because a module may have ended the pause itself during the calls above.
    if (m_bGamePaused) m_tempGamePausedFlag = true;
}

void Game::ResumeOnAppResume() {
    if (!m_bGamePaused) return;
    auto& adverts = Qv::RDCenter::Singleton<WatchADCountdownManager>::Inst();
    adverts.ADFinishTime();
    // Cleared before the modules are told, so that a pause one of them starts from OnGameResume is
    // not undone here.
    m_bGamePaused = false;
    m_modules.ForEach([](GameModuleBase& module) { module.OnGameResume(); });
    GameTimeUtil::Instance().RequestServerTime();
    adverts.OnADFinish();
    adverts.ClearTimeSpan();
}

void Game::DelayCall(float seconds, std::function<void()> action) {
    // The id is kept so that quitting or destroying the game can stop a call that is still
    // waiting.
    m_delayed.push_back(StartRoutine(DelayRoutine(seconds, std::move(action))));
}

// The action is taken by value, as the routine outlives the call that started it.
engine::Routine Game::DelayRoutine(float seconds, std::function<void()> action) {
    co_await engine::Seconds(seconds);
    if (action) action();
}

void Game::CancelDelayedCalls() {
    for (engine::RoutineId id : m_delayed) StopRoutine(id);
    m_delayed.clear();
}

void Game::OnPause(bool paused) {
    if (paused) {
        m_modules.ForEach([](GameModuleBase& module) { module.OnApplicationPause(true); });
        // Saved after the modules have heard of the pause, so that what they write then is stored
        // too.
        Kvt::Vlt::Save();
    } else {
        // The server time is asked for before the modules hear that the game is back.
        GameTimeUtil::Instance().RequestServerTime();
        m_modules.ForEach([](GameModuleBase& module) { module.OnApplicationPause(false); });
    }
}

void Game::OnFocus(bool focused) {
    m_modules.ForEach([focused](GameModuleBase& module) { module.OnApplicationFocus(focused); });
}

void Game::OnQuit() {
    m_modules.ForEach([](GameModuleBase& module) { module.OnApplicationQuit(); });
    // Comes after the modules' quit calls, so that a call they delay while quitting is cancelled
    // as well.
    CancelDelayedCalls();
    // What the modules wrote on the way out must reach the disk.
    Kvt::Vlt::Save();
}

void Game::OnDestroy() {
    // Cancelled first, so that no delayed action runs on modules already destroyed.
    CancelDelayedCalls();
    m_modules.ForEach([](GameModuleBase& module) { module.OnDestroy(); });
}

}  // namespace Tandu::Game
