#include "shell/net/LoginMgr.h"

#include "engine/core/Log.h"
#include "engine/fields/Json.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/NetHooks.h"
#include "shell/sdk/Analytics.h"
#include "shell/sdk/AndMgr.h"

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
