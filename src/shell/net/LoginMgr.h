#pragma once

#include <optional>
#include <string>

#include "engine/core/Promise.h"
#include "framework/base/Singleton.h"
#include "storage/SdkRecords.h"

/// Signs the player in through the platform SDK and then on the business server, once per run; also the renewal
/// login that the business client asks for when both its tokens have expired.
class LoginMgr : public Qv::RDCenter::Singleton<LoginMgr> {
public:
    /// A server login through NetLogin has succeeded in this run.
    bool hasNetLogin = false;
    /// "another" after a guest login, "google" after a Google login.
    std::string loginType;
    std::optional<SdkLoginInfo> sdkLoginInfo;

    void Dispose() override {}

    /// The SDK guest login. Once an SDK login has succeeded, both logins resolve at once and ask nothing more.
    engine::Promise<void> OVERSEATouristLogin();
    engine::Promise<void> GoogleLogin();
    std::string GetSDKUid() const { return sdkLoginInfo ? sdkLoginInfo->userId : std::string(); }
    std::string GetSDKToken() const { return sdkLoginInfo ? sdkLoginInfo->unifiedToken : std::string(); }

    /// The server login, once per run; a failure shows the common warning window.
    engine::Promise<void> NetLogin();
    engine::Promise<void> ReNetLogin();

private:
    engine::Promise<void> ChannelLogin(int channel, const std::string& type, const std::string& failure);
    bool sdkLoggedIn_ = false;
};
