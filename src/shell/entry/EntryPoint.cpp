/*
 * Drives the start-up from the first loading canvas to the start of the game shell. It installs
 * the shell's roads and the network hooks first, then runs two tracks side by side: a promise
 * chain that contacts the servers, logs in and connects the lobby, and a coroutine that loads
 * tables and theme images. The tracks meet where the coroutine waits for the login flag; only then
 * does the shell start. Each track reports its failure through the loading view and continues when
 * the player retries.
 */
#include "shell/entry/EntryPoint.h"

#include "content/config/ConfigManager.h"
#include "content/strings/LocalizationStringManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "shell/entry/LoadingView.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/net/LobbyWSCnt.h"
#include "shell/net/LoginMgr.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/NetHooks.h"
#include "shell/net/PayApiCnt.h"
#include "shell/sdk/Analytics.h"
#include "shell/sdk/AndMgr.h"
#include "storage/UserDataManager.h"
#include "ui/kit/LoadingManager.h"

ENGINE_COMPONENT(EntryPoint)

namespace {
constexpr float kFirstStepSeconds = 0.1f;
// Whole per cent shown as the steps are reached. They rise in the order the coroutines set them,
// 5, 7, 10, 15 and 19, so the bar does not run backwards.
constexpr int kProgressCanvas = 5;
constexpr int kProgressRecords = 7;
constexpr int kProgressStrings = 10;
constexpr int kProgressAssets = 15;
constexpr int kProgressTables = 19;
// These texts are handed to `DoLogin` as the login kind, so editing them changes what that call
// receives.
constexpr const char* kGuestLogin = "游客";
constexpr const char* kGoogleLogin = "谷歌";

constexpr int kGoldItem = 1;
constexpr int kHeartItem = 2;
constexpr std::int32_t kNoCount = -1;

/// The inventory's count of an item, for the wallet values of analytics; -1 before the inventory or without the item.
std::int32_t InventoryCount(int itemId) {
    // Searches the world for a shell instead of asking for the singleton, so a count requested
    // before one exists simply gives -1.
    const auto shells = engine::World::Current().FindAll<Tandu::Game::Game>();
    const auto* items = shells.empty() ? nullptr : shells.front()->GetModule<Tandu::Game::ItemModule>();
    const auto held = items ? items->GetItemDatas() : nullptr;
    if (!held) return kNoCount;
    const auto found = held->ItemDataDic.find(itemId);
    return found == held->ItemDataDic.end() ? kNoCount : found->second.ItemCount;
}

// Looked up afresh at each use, because the canvas may not be there; callers must handle null.
LoadingView* CurrentView() {
    engine::Node* canvas = LoadingManager::Instance().loadingObj();
    return canvas ? canvas->FindInChildren<LoadingView>(true) : nullptr;
}
}  // namespace

// The roads look up their targets when called, not here, so they can be installed before those
// managers have started.
void EntryPoint::InstallRoads() {
    Tandu::Game::ShellServices& roads = Tandu::Game::ShellServices::Get();
    roads.requestData = [](std::int32_t protocol, std::string dataJson) {
        return MemberApiCnt::Inst().RequestJson(protocol, std::move(dataJson));
    };
    roads.setProgress = [](int percent, bool animate) { LoadingManager::Instance().SetProgress(percent, animate); };
    roads.showStartupError = [](const std::string& message, std::function<void()> retry) {
        // The player reads what went wrong in words of the game; the log keeps the details.
        engine::LogError("start-up: {}", message);
        // The kind of fault is read from the message text: "login OnError: timeout" contains the
        // marker with its leading space and shows the network text, while "bad table" shows the
        // general one. Rewording the transport's messages would change which text appears.
        const bool network = message.find(" OnError:") != std::string::npos;
        const std::string text = NetHooks::Localise(network ? "Common_Network_Error" : "Common_Error_1");
        if (LoadingView* view = CurrentView()) view->ShowError(text, std::move(retry));
    };
    roads.closeLoading = [] { LoadingManager::Instance().CloseLoading(); };
    // The duration is dropped, since the toast call takes only the text.
    roads.toast = [](const std::string& text, float) { AndMgr::Instance().ShowAndroidToast(text); };
    roads.accountName = [] { return MemberApiCnt::Inst().GetAccountName(); };
    roads.isNewAccount = [] { return MemberApiCnt::Inst().GetIsNew(); };
    roads.uid = []() -> std::int64_t {
        // A throwing uid lookup is turned into 0, so callers of this road must read 0 as no id.
        try {
            return MemberApiCnt::Inst().GetUid_l();
        } catch (const std::exception&) {
            return 0;
        }
    };
    roads.afterLogin = [](const std::string& account) { AndMgr::Instance().AfterLogin(account); };
    // The first run goes straight into the first goose level, behind the waiting panel.
    roads.startFirstGooseLevel = []() -> engine::Promise<> {
        using namespace Tandu::Game;
        // The order matters: the waiting panel is up before the level is requested, and the jump
        // follows only once the level start has resolved. A rejection at either step skips the
        // jump and reaches the caller.
        SceneModule* scenes = Game::Instance().GetModule<SceneModule>();
        GooseLevelModule* goose = Game::Instance().GetModule<GooseLevelModule>();
        if (!scenes || !goose) return engine::Promise<>::Rejected("the scene or goose module is missing");
        return scenes->showWaitting()
            .Then([goose, scenes] { return goose->StartGooseLevel(static_cast<int>(scenes->GetGooseLevelModel())); })
            .Then([scenes] { scenes->Jump2Castle_daE(); });
    };
    roads.newRoleCreate = [] { AndMgr::Instance().NewRoleCreate(); };
    roads.reportLoginSuccess = [] {
        Analytics::Inst().Report_login_success(LoginMgr::Inst().loginType, LoginMgr::Inst().GetSDKUid());
    };
    roads.reportMainPageView = [](const std::string& building, int countdown) {
        Analytics::Inst().Report_main_page_view(building, countdown);
    };

    // Both counts are read from the inventory at each call, so they follow the current wallet.
    AndMgr::heartCount = [] { return InventoryCount(kHeartItem); };
    AndMgr::coinCount = [] { return InventoryCount(kGoldItem); };

    // A country notice or a purchase pushed by the lobby may come before the player's data: the shell holds them.
    NetHooks& hooks = NetHooks::Current();
    // Work passed here runs at once if the player data has already been applied, otherwise it is
    // queued in the shell.
    hooks.afterPlayerData = [](std::function<void()> work) {
        Tandu::Game::Game::Instance().WhenPlayerDataApplied(std::move(work));
    };
    hooks.changeChannel = [](int channel) {
        if (auto* player = Tandu::Game::Game::Instance().GetModule<Tandu::Game::PlayerModule>())
            player->GameChannelChange(channel);
    };
}

void EntryPoint::Start() {
    StartRoutine(StartRoutineImpl());
}

// Roads come first because later steps, such as reporting a failure, go through them. The server
// chain is started without being awaited, so logging in overlaps with content loading; it has to
// be started before `InitImpl`, which waits for the login.
engine::Routine EntryPoint::StartRoutineImpl() {
    engine::LogInfo("version:10");
    InstallRoads();
    LoadingManager::Instance().InitLoading();
    LoadingManager::Instance().SetProgress(kProgressCanvas, false);
    co_await engine::Seconds(kFirstStepSeconds);
    UserDataManager::Instance().Startup();
    LoadingManager::Instance().SetProgress(kProgressRecords, false);
    LocalizationStringManager::Instance().Startup();
    LoadingManager::Instance().SetProgress(kProgressStrings, false);
    BeginServerChain();
    co_await InitImpl();
    engine::LogInfo("初始化完成");
}

// All three opening calls must succeed before the login begins. A failure in any step lands in the
// one `Catch`, and a retry repeats the chain from these calls, not from the step that failed.
void EntryPoint::BeginServerChain() {
    std::vector<engine::Promise<void>> front{MemberApiCnt::Inst().DoFrontInfo(), PayApiCnt::Inst().DoFrontInfo(),
                                             AndMgr::Instance().CallSDKInit()};
    engine::Promise<void>::All(std::move(front))
        .Then(*this, [this] { return GuestLogin(); })
        .Then(*this, [this] { return MemberApiCnt::Inst().DoLogin(loginType); })
        .Then(*this,
              [] {
                  // A replacement address from the member client wins over the build's settings;
                  // without either, the default in `GameInfoDef` is used. The address must be set
                  // before `Connect`.
                  const std::string& replace = MemberApiCnt::Inst().ReplaceURL_Wss;
                  if (!replace.empty()) {
                      LobbyWSCnt::server_Url = replace;
                      engine::LogWarning("wss跳转到：{}", replace);
                  } else {
                      const auto settings = Tandu::Game::GameInfoDef::Instance();
                      LobbyWSCnt::server_Url =
                          settings ? settings->ServerHostLobby : Tandu::Game::GameInfoDef{}.ServerHostLobby;
                  }
                  LobbyWSCnt::Inst().Connect();
              })
        .Catch(*this, [this](const std::string& message) { ServerChainFailed(message); });
}

void EntryPoint::ServerChainFailed(const std::string& message) {
    engine::LogError("start-up server chain: {}", message);
    // Without a way out the canvas would stand at 19 for ever: say what went wrong and run the chain again.
    Tandu::Game::ShellServices::ShowStartupError(message, [self = engine::Handle<EntryPoint>(this)] {
        if (self) self->BeginServerChain();
    });
}

// Makes a fresh promise on each run, so a repeated chain waits for a new login. The automatic
// guest login or a later button login resolves it. A failed attempt does not reject it: the chain
// stays pending while the player chooses a button.
engine::Promise<void> EntryPoint::GuestLogin() {
    guestStep_ = engine::Promise<void>();
    guestStepDone_ = false;
    LoginMgr::Inst()
        .OVERSEATouristLogin()
        .Then(*this,
              [this] {
                  // Set before resolving, because the next step of the chain passes `loginType` to
                  // `DoLogin`.
                  loginType = kGuestLogin;
                  guestStepDone_ = true;
                  guestStep_.Resolve();
              })
        .Catch(*this, [this](const std::string&) {
            AndMgr::Instance().ShowAndroidToast("google login failed,please try again");
            LoadingView* view = CurrentView();
            if (!view) return;
            const engine::Handle<EntryPoint> self(this);
            view->ShowLoginBtns(
                [self](UIButton&) {
                    if (self) self->ButtonLogin(true);
                },
                [self](UIButton&) {
                    if (self) self->ButtonLogin(false);
                });
        });
    return guestStep_;
}

void EntryPoint::ButtonLogin(bool google) {
    // Once a button login has moved the start-up on, the buttons stay until the canvas closes; a tap does nothing.
    if (guestStepDone_) return;
    engine::Promise<void> login = google ? LoginMgr::Inst().GoogleLogin() : LoginMgr::Inst().OVERSEATouristLogin();
    login
        .Then(*this,
              [this, google] {
                  // Two taps can leave two logins running. The first to finish sets the kind and
                  // resolves the step; the later one must change nothing, or the login kind could
                  // switch after the chain has moved on.
                  if (guestStepDone_) return;
                  loginType = google ? kGoogleLogin : kGuestLogin;
                  guestStepDone_ = true;
                  guestStep_.Resolve();
              })
        .Catch(*this, [](const std::string& message) { AndMgr::Instance().ShowAndroidToast(message); });
}

// The retry only raises a flag; the waiting loop in `InitImpl` sees it and does the reloading
// itself.
void EntryPoint::ContentFailed(const std::string& message) {
    Tandu::Game::ShellServices::ShowStartupError(message, [self = engine::Handle<EntryPoint>(this)] {
        if (self) self->contentRetry_ = true;
    });
}

// Waits in turn for tables, theme images and login. Both content loads are started before the
// first wait, so the later waits cover only what is still outstanding.
engine::Routine EntryPoint::InitImpl() {
    engine::LogInfo("开始初始化");
    // The asset system and its agent on the window root are started by the program before the first scene.
    co_await engine::NextFrame();
    LoadingManager::Instance().SetProgress(kProgressAssets, false);
    ConfigManager* config = &ConfigManager::Instance();
    config->Startup();
    Tandu::Game::BgTexManagerCastleIn::Instance().Startup();
    LoadingManager::Instance().SetProgress(kProgressTables, false);
    engine::LogInfo("开始加载配置");
    for (;;) {
        const auto tablesLoaded = [&config] { return config->loadDone; };
        co_await engine::Until(tablesLoaded);
        // `loadDone` says that loading has ended, not that it worked; the error field decides
        // between leaving the loop and offering a retry.
        if (!config->loadError) break;
        // Half a configuration cannot start the game; the player may try once more.
        contentRetry_ = false;
        // Shown only after the flag is lowered, so a tap from an earlier round cannot end this
        // wait.
        ContentFailed(*config->loadError);
        const auto retried = [this] { return contentRetry_; };
        co_await engine::Until(retried);
        // A fresh manager starts every table load again.
        config->DestroySelf();
        config = &ConfigManager::Instance();
    }
    engine::LogInfo("配置加载完成");
    const auto themesLoaded = [] { return Tandu::Game::BgTexManagerCastleIn::Instance().loadZCL_BK_ImgDone == 1; };
    co_await engine::Until(themesLoaded);
    engine::LogInfo("图片加载完成");
    engine::LogInfo("登录加载等待...");
    // Polls a flag, so it does not matter whether the login finished long ago or still waits for a
    // button or a retry. There is no time limit.
    const auto loggedIn = [] { return MemberApiCnt::Inst().IsLogin; };
    co_await engine::Until(loggedIn);
    engine::LogInfo("登录加载完成");
    LocalizationStringManager::Instance().Startup();
    engine::LogInfo("本地化加载完成");
    co_await engine::NextFrame();
    // Comes last because by now tables, themes and login are all in, and the shell's start goes on
    // to load the player data.
    Tandu::Game::Game::Instance().Startup();
    engine::LogInfo("开始游戏加载完成");
}
