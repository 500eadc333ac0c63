#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Promise.h"
#include "engine/fields/Json.h"
#include "framework/base/StageSingleton.h"
#include "shell/sdk/SdkPlatform.h"

/// Payment parameters handed to the SDK; the caller fills every field.
struct PayParams {
    std::string productId;
    std::string productName;
    std::string productDesc;
    std::int32_t price = 0;
    std::int32_t ratio = 0;
    std::int32_t buyNum = 0;
    std::int32_t coinNum = 0;
    std::string serverId;
    std::string serverName;
    std::string roleId;
    std::string roleName;
    std::int32_t roleLevel = 0;
    std::string orderID;
    std::string vip;
    std::string extension;
    std::int32_t payType = 0;
    std::int32_t payPlatform = 0;

    ENGINE_FIELDS(productId, productName, productDesc, price, ratio, buyNum, coinNum, serverId, serverName, roleId,
                  roleName, roleLevel, orderID, vip, extension, payType, payPlatform)
};

/// Share parameters; the bridge sets platform, type, link and picture itself.
struct ShareData {
    std::string platform;
    std::string shareType;
    std::string title;
    std::string text;
    std::string url;
    std::string imgUrl;
    std::string imagePath;
};

/// The names of the share platforms.
struct SharePlatform {
    static constexpr const char* QQ = "QQ";
    static constexpr const char* QZone = "QZone";
    static constexpr const char* Wechat = "Wechat";
    static constexpr const char* WechatMoments = "WechatMoments";
    static constexpr const char* Facebook = "facebook";
    static constexpr const char* Whatsapp = "whatsapp";
    static constexpr const char* Line = "line";
    static constexpr const char* Telegram = "telegram";
};

/// A value of an analytics parameter: none, a number, a text, or a list or record that travels as its JSON text.
using TrackValue = std::variant<std::monostate, double, std::int32_t, std::int64_t, std::string, engine::Json>;
using TrackParameters = std::vector<std::pair<std::string, TrackValue>>;

/// The channel to the platform SDK: requests by fixed id, answered later on the main thread by request id, and
/// fire-and-forget static calls. One pending callback per id: a second request of a function takes the first one's
/// place.
class AndMgr : public Qv::RDCenter::StageSingleton<AndMgr> {
public:
    /// (request id, code with 0 for success, result text)
    using Callback = std::function<void(std::int64_t reqId, std::int64_t code, const std::string& result)>;

    struct Request {
        std::int64_t reqId = 0;
        std::string fun;
        std::optional<std::string> param;
        ENGINE_FIELDS(reqId, fun, param)
    };
    struct Response {
        std::int64_t code = 0;
        std::optional<std::string> msg;
        std::optional<std::string> result;
        ENGINE_FIELDS(code, msg, result)
    };
    struct CallInfo {
        std::optional<std::string> scenitName;
        std::optional<std::string> methodName;
        std::optional<Request> request;
        std::optional<Response> response;
        ENGINE_FIELDS(scenitName, methodName, request, response)
    };
    /// The role report.
    struct PlayerData {
        std::int32_t dataType = 0;
        std::string roleID;
        std::string roleName;
        std::string roleLevel;
        std::string roleVIP;
        std::string roleSex;
        std::string roleExperience;
        std::string rolePayment;
        std::int32_t serverID = 0;
        std::string serverName;
        std::int64_t moneyNum = 0;
        std::int64_t roleCreateTime = 0;
        std::int64_t roleLevelUpTime = 0;
        ENGINE_FIELDS(dataType, roleID, roleName, roleLevel, roleVIP, roleSex, roleExperience, rolePayment, serverID,
                      serverName, moneyNum, roleCreateTime, roleLevelUpTime)
    };
    enum class ChannelType { WEIXIN = 1, QQ = 2, FACEBOOK = 3, GOOGLE = 4, OVERSEATourist = 5 };

    static constexpr const char* kReceiveMethod = "OnReceiveAndroidMsg";
    /// The code a callback gets when its request could not be handed to the platform.
    static constexpr std::int64_t kSendFailedCode = -1;
    static constexpr std::int64_t kCountryNoticeId = 999;
    static constexpr int kAppVersionCode = 40;

    /// The platform the bridge talks to; without one every request fails.
    static void SetPlatform(std::shared_ptr<ISdkPlatform> platform);
    /// Hands a message to the activity's "CallSDKMethod"; throws when there is no platform or it refuses.
    static void HandToPlatform(const std::string& text);
    /// The store link and the share picture, build settings.
    static inline std::string storePageUrl;
    static inline std::string sharePictureUrl;

    /// The heart and coin counts that every analytics event carries as "energy" and "gold"; -1 until the inventory
    /// sets them.
    static inline std::function<std::int32_t()> heartCount;
    static inline std::function<std::int32_t()> coinCount;

    std::string scenitName;
    /// The host of the activity, looked up on the first send and kept; the activity itself is read on every send.
    SdkPlayer* enginePlayer = nullptr;

    static int GetAppVersionCode() { return kAppVersionCode; }

    void InitSDK(Callback onResponse);
    /// Starts the SDK; nobody waits for its answer.
    engine::Promise<void> CallSDKInit();
    void regist(const std::string& accountName, const std::string& password, Callback onResponse);
    void login(const std::string& accountName, const std::string& password, Callback onResponse);
    void channelLogin(ChannelType channelType, Callback onResponse);
    void logout(Callback onResponse);
    void CallPay(const PayParams& payParams, Callback onResponse);
    void sendPlayerData(const PlayerData& playerData, Callback onResponse);
    void lauchWeb(const std::string& url, std::int32_t orientation, Callback onResponse);
    void advInit(const std::string& appid, const std::string& rewardId, Callback onResponse);
    void playAdv(Callback onResponse);
    void personalizedAdv(bool userPersonalized, Callback onResponse);
    void ShareCall(ShareData& data, Callback onResponse);

    void ShowAndroidToast(const std::string& msg);
    void ShowAdReward(Callback onResponse);
    void NewRoleCreate();
    void TASDKTrack(const std::string& eventName, const TrackParameters& parameters);
    void AfterLogin(const std::string& accountName);

    /// Registers a callback under a request id, replacing one that is pending.
    void add2ActionDic(std::int64_t key, Callback action);
    /// Where the SDK's answers arrive.
    void OnReceiveAndroidMsg(const std::string& text);
    std::size_t PendingCount() const { return onReqEndDic.size(); }

protected:
    void Init() override;

private:
    /// How a request shows in the log: whole, without its parameter (which holds a password), or whole and also
    /// announced before it is handed over.
    enum class Logged { Whole, WithoutParam, Announced };
    /// Builds, registers and sends a request.
    void Send(std::int64_t reqId, const char* fun, std::optional<std::string> param, Callback onResponse,
              Logged logged = Logged::Whole);
    void SendMsgToAndroidCust(std::int64_t reqId, const std::string& text, const std::string& logged);
    void CallStatic(const std::string& method, const std::vector<std::string>& arguments);
    /// The activity of the player now; throws when there is none.
    std::shared_ptr<ISdkPlatform> CurrentActivity();
    void OnCountryNotice(const std::string& country);

    std::map<std::int64_t, Callback> onReqEndDic;
};
