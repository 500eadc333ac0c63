#include "shell/net/LoginMgr.h"

#include <any>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/fields/Json.h"
#include "framework/timer/TimerMgr.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/net/HTTPHelper.h"
#include "shell/net/LobbyWSCnt.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/NetHooks.h"
#include "shell/net/NetSettings.h"
#include "shell/net/TipConst.h"
#include "shell/net/records/AuthMessages.h"
#include "shell/sdk/Analytics.h"
#include "shell/sdk/AndMgr.h"
#include "shell/sdk/LoginUIManager.h"
#include "storage/UserDataManager.h"
#include "ui/widgets/CommontWaringTip.h"

engine::Promise<void> LoginMgr::OVERSEATouristLogin() {
    return ChannelLogin(static_cast<int>(AndMgr::ChannelType::OVERSEATourist), "another",
                        "OVERSEATourist login failed");
}

engine::Promise<void> LoginMgr::GoogleLogin() {
    engine::LogInfo("GoogleLogin call");
    return ChannelLogin(static_cast<int>(AndMgr::ChannelType::GOOGLE), "google", "google login failed");
}

engine::Promise<void> LoginMgr::ChannelLogin(int channel, const std::string& type, const std::string& failure) {
    // The login buttons stay on screen after a success; a second press changes nothing.
    if (sdkLoggedIn_) return engine::Promise<void>::Resolved();
    engine::Promise<void> promise;
    AndMgr::Instance().channelLogin(
        static_cast<AndMgr::ChannelType>(channel),
        [this, promise, type, failure](std::int64_t, std::int64_t code, const std::string& result) {
            if (type == "google") engine::LogInfo("GoogleLogin :{}", code);
            if (code != 0) return promise.Reject(failure);
            try {
                sdkLoginInfo = engine::FromJson<SdkLoginInfo>(result);
            } catch (const std::exception& error) {
                engine::LogError("SDK login record unreadable: {}", error.what());
                if (type == "another") Analytics::Inst().Report_login_failed(type, "", error.what());
                return promise.Reject(std::current_exception());
            }
            engine::LogInfo("userId :{}", sdkLoginInfo->userId);
            loginType = type;
            sdkLoggedIn_ = true;
            promise.Resolve();
        });
    return promise;
}

engine::Promise<void> LoginMgr::NetLogin() {
    if (hasNetLogin) return engine::Promise<void>::Resolved();
    engine::Promise<void> promise;
    ShowWaiting();
    MemberApiCnt::Inst()
        .DoLogin("")
        .Then([this, promise] {
            hasNetLogin = true;
            promise.Resolve();
            HideWaiting();
        })
        .Catch([promise](std::exception_ptr error) {
            NetHooks::ShowWarning(engine::MessageOf(error));
            promise.Reject(error);
            HideWaiting();
        });
    return promise;
}

engine::Promise<void> LoginMgr::ReNetLogin() {
    hasNetLogin = false;
    return NetLogin();
}

namespace {

constexpr float kTipSeconds = 3.0f;
constexpr const char* kEntryScene = "EntryScene";

/// The verification and play-time services: the build's addresses, or the business server that stands in for them.
std::string ServiceHost(const std::string& configured) {
    return configured.empty() ? NetSettings::Current().serverHost : configured;
}

HTTPHelper& ServiceClient(const std::string& host) {
    static std::map<std::string, std::unique_ptr<HTTPHelper>> clients;
    auto& client = clients[host];
    if (!client) client = std::make_unique<HTTPHelper>(host, NetSettings::Current().trustFile);
    return *client;
}

void LoginTip(const std::string& text) {
    if (LoginUIManager* dialogs = LoginUIManager::instance()) return dialogs->ShowTip(text, kTipSeconds);
    NetHooks::ShowToast(text, kTipSeconds);
}

void Quit() {
    auto& quit = Tandu::Game::ShellServices::Get().quitApplication;
    if (quit) return quit();
    engine::LogError("the road 'quitApplication' is not installed");
}

/// The common warning window, whose OK runs `onOk` (nothing when empty).
void Warn(const std::string& text, std::function<void()> onOk) {
    if (CommontWaringTip* window = CommontWaringTip::Inst.Get()) {
        window->OnOkAction = std::move(onOk);
        return window->ShowWind(std::any(text));
    }
    NetHooks::ShowWarning(text);
}

}  // namespace

void LoginMgr::UseAccountLogin(const SdkLoginInfo& info) {
    const bool other = !sdkLoginInfo || sdkLoginInfo->userId != info.userId;
    sdkLoginInfo = info;
    loginType = "account";
    sdkLoggedIn_ = true;
    if (other) accountSwitched_ = true;
}

engine::Promise<void> LoginMgr::SwitchPlayer() {
    if (!accountSwitched_) return NetLogin();
    accountSwitched_ = false;
    engine::Promise<void> done;
    ReNetLogin()
        .Then([done] {
            // The lobby speaks for the player who is in: it logs in again as this one.
            LobbyWSCnt::Inst().DisConnet();
            LobbyWSCnt::Inst().Connect();
            auto* players = Tandu::Game::Game::Inst().GetModule<Tandu::Game::PlayerModule>();
            if (!players) return done.Reject("the player module is not there");
            players->GetPlayerData().Then([done] { done.Resolve(); }).Catch([done](std::exception_ptr error) {
                done.Reject(error);
            });
        })
        .Catch([this, done](std::exception_ptr error) {
            // The next try logs in again rather than going on as the player before.
            accountSwitched_ = true;
            done.Reject(error);
        });
    return done;
}

void LoginMgr::TryEntryGame() {
    SwitchPlayer()
        .Then([this] {
            if (!NeedAuthToken) return EntryGame();
            ShowWaiting();
            AuthToken([this](int identityStatus) { OnIdentityStatus(identityStatus); },
                      [] {
                          LoginTip("登录失败");
                          HideWaiting();
                      });
        })
        .Catch([](std::exception_ptr error) { engine::LogError("{}", engine::MessageOf(error)); });
}

void LoginMgr::OnIdentityStatus(int identityStatus) {
    switch (static_cast<IdentityStatus>(identityStatus)) {
        case IdentityStatus::NotVerified:
            if (LoginUIManager* dialogs = LoginUIManager::instance()) dialogs->ShowAdultFiltDialog();
            break;
        case IdentityStatus::Adult:
            EntryGame();
            break;
        case IdentityStatus::Minor:
            CheckCanGames([this](int minutes) { OnPlayTime(minutes); },
                          [] { Warn(TipConst::FCM_Login_Reject_1(), Quit); }, [] { LoginTip("登录验证失败"); });
            break;
        default:
            engine::LogError("其他异常11");
            break;
    }
    HideWaiting();
}

void LoginMgr::OnPlayTime(int minutes) {
    std::string notice = TipConst::FCM_Login_Resolve_1();
    if (const std::size_t at = notice.find("{0}"); at != std::string::npos)
        notice.replace(at, 3, std::to_string(minutes));
    // The notice belongs to the castle screen's window: the login canvas goes with its scene.
    EntryGame([notice] { Warn(notice, nullptr); });
    Qv::RDCenter::TimerMgr::Inst().Register(static_cast<float>(minutes), Qv::RDCenter::ETimerUnitType::Minute, 1, false,
                                            {}, [] { Warn("未成年游戏时间结束,点击退出游戏", Quit); });
}

void LoginMgr::AuthToken(std::function<void(int identityStatus)> OnSuccess, std::function<void()> OnFailed) {
    const AuthTokenReq request{.unifiedToken = UserDataManager::Instance().GetLogin().unifiedToken};
    ServiceClient(ServiceHost(NetSettings::Current().realNameHost))
        .HTTPPost<AuthTokenRespone>(std::string(kAuthTokenPath), request)
        .Then([OnSuccess, OnFailed](const AuthTokenRespone& reply) {
            if (reply.Code != 0) {
                engine::LogInfo("req error Code={} Msg={}", reply.Code, reply.Msg);
                if (OnFailed) OnFailed();
                return;
            }
            if (reply.identityStatus < static_cast<int>(IdentityStatus::NotVerified) ||
                reply.identityStatus > static_cast<int>(IdentityStatus::Minor)) {
                engine::LogError("identityStatus error {}", reply.identityStatus);
                if (OnFailed) OnFailed();
                return;
            }
            UserDataManager::Instance().SetAge(reply.age);
            UserDataManager::Instance().SetRealAuthStatus(reply.identityStatus);
            if (OnSuccess) OnSuccess(reply.identityStatus);
        })
        .Catch([OnFailed](std::exception_ptr error) {
            // An answer that cannot be read is a failed verification, as an unreachable service is.
            engine::LogError("{}", engine::MessageOf(error));
            if (OnFailed) OnFailed();
        });
}

void LoginMgr::CheckCanGames(std::function<void(int minutes)> OnCanGame, std::function<void()> OnNoTime,
                             std::function<void()> OnError) {
    ServiceClient(ServiceHost(NetSettings::Current().playTimeHost))
        .PostJson(std::string(kPlayTimePath), "{}")
        .Then([OnCanGame, OnNoTime, OnError](const std::string& body) {
            remaining reply;
            try {
                reply = ReadReply<remaining>(body);
            } catch (const std::exception& error) {
                engine::LogError("{}", error.what());
                if (OnError) OnError();
                return;
            }
            engine::LogInfo("remainingTime {}", reply.remainingTime);
            if (reply.remainingTime <= 0) {
                if (OnNoTime) OnNoTime();
            } else if (OnCanGame) {
                OnCanGame(reply.remainingTime);
            }
        })
        .Catch([OnError](std::exception_ptr error) {
            engine::LogError("{}", engine::MessageOf(error));
            if (OnError) OnError();
        });
}

void LoginMgr::EntryGame(std::function<void()> onEntered) {
    auto* scenes = Tandu::Game::Game::Inst().GetModule<Tandu::Game::SceneModule>();
    if (!scenes) return engine::LogError("the scene module is not there");
    scenes->LoadSceneAsync(kEntryScene, std::move(onEntered));
}
