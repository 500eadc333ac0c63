#pragma once

#include <functional>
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
    /// Whether the older road asks the account-verification service; always so outside the makers' editor.
    bool NeedAuthToken = true;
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

    /// The older road of the login dialogs: server login, real-name verification, the minors' play-time rule, then
    /// the older castle screen.
    void TryEntryGame();
    /// Asks the verification service for the account's identity status (1 not verified, 2 adult, 3 minor).
    void AuthToken(std::function<void(int identityStatus)> OnSuccess, std::function<void()> OnFailed);
    /// Asks the play-time service how many minutes a minor has left today.
    void CheckCanGames(std::function<void(int minutes)> OnCanGame, std::function<void()> OnNoTime,
                       std::function<void()> OnError);
    /// Loads the older castle screen, then runs `onEntered`.
    void EntryGame(std::function<void()> onEntered = {});
    /// An account or phone login of the dialogs: the next server login is this player's, whoever was in before.
    void UseAccountLogin(const SdkLoginInfo& info);

private:
    engine::Promise<void> ChannelLogin(int channel, const std::string& type, const std::string& failure);
    /// Logs the player of the dialogs' login in on the server and loads their data, when they are not the one in.
    engine::Promise<void> SwitchPlayer();
    void OnIdentityStatus(int identityStatus);
    void OnPlayTime(int minutes);

    bool sdkLoggedIn_ = false;
    /// An account login of the dialogs changed the SDK record since the last server login.
    bool accountSwitched_ = false;
};
