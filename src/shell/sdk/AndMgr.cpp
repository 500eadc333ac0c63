#include "shell/sdk/AndMgr.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/World.h"
#include "shell/net/NetHooks.h"
#include "shell/net/SDKErrorCode.h"
#include "shell/sdk/AndroidManager.h"

namespace {

std::shared_ptr<ISdkPlatform> ActivityOf(const SdkPlayer& player) {
    if (!player.currentActivity) throw std::runtime_error("no SDK platform");
    return player.currentActivity;
}

constexpr const char* kApplicationClass = "com.vostrel.kelpsdk.OverseaApplication";

// The success lines of the requests that have one.
const char* SuccessLine(std::int64_t reqId) {
    switch (reqId) {
        case 256:
            return "初始化成功";
        case 259:
            return "注册成功";
        case 260:
            return "登录成功";
        case 261:
            return "渠道登录成功";
        case 262:
            return "登出成功";
        case 267:
            return "支付成功";
        case 269:
            return "上报玩家数据成功";
        case 271:
            return "启动web页面成功";
        case 272:
            return "广告初始化成功";
        case 273:
            return "播放激励视频广告成功";
        case 274:
            return "个性化广告设置成功";
        default:
            return nullptr;
    }
}

std::string Params(std::vector<engine::Json::Member> members) {
    return engine::Json::Object(std::move(members)).Dump();
}

}  // namespace

namespace {

/// Delivers to the first receiver of type T on the named object; false when there is none.
template <class T>
bool DeliverTo(const std::string& objectName, const std::string& methodName, const std::string& text) {
    for (T* receiver : engine::World::Current().FindAll<T>()) {
        if (receiver->GetNode().Name() != objectName) continue;
        if (methodName != AndMgr::kReceiveMethod) {
            engine::LogError("SDK message for unknown method {}", methodName);
        } else {
            receiver->OnReceiveAndroidMsg(text);
        }
        return true;
    }
    return false;
}

}  // namespace

void DeliverSdkMessage(const std::string& objectName, const std::string& methodName, const std::string& text) {
    if (!engine::World::Exists()) return engine::LogError("SDK message for {} without a world", objectName);
    if (DeliverTo<AndMgr>(objectName, methodName, text)) return;
    if (DeliverTo<AndroidManager>(objectName, methodName, text)) return;
    engine::LogError("SDK message for missing object {}", objectName);
}

SdkPlayer& SdkPlayer::Find() {
    static SdkPlayer player;
    return player;
}

void AndMgr::SetPlatform(std::shared_ptr<ISdkPlatform> platform) {
    SdkPlayer::Find().currentActivity = std::move(platform);
}

void AndMgr::HandToPlatform(const std::string& text) {
    ActivityOf(SdkPlayer::Find())->CallSDKMethod(text);
}

std::shared_ptr<ISdkPlatform> AndMgr::CurrentActivity() {
    if (!enginePlayer) enginePlayer = &SdkPlayer::Find();
    return ActivityOf(*enginePlayer);
}

void AndMgr::Init() {
    scenitName = "AndMgr";
}

void AndMgr::add2ActionDic(std::int64_t key, Callback action) {
    onReqEndDic[key] = std::move(action);
}

void AndMgr::Send(std::int64_t reqId, const char* fun, std::optional<std::string> param, Callback onResponse,
                  Logged logged) {
    add2ActionDic(reqId, std::move(onResponse));
    CallInfo info{.scenitName = scenitName,
                  .methodName = std::string(kReceiveMethod),
                  .request = Request{.reqId = reqId, .fun = fun, .param = std::move(param)},
                  .response = std::nullopt};
    const std::string text = engine::ToJson(info);
    if (logged == Logged::Announced) engine::LogInfo("sendStr:{}", text);
    if (logged != Logged::WithoutParam) return SendMsgToAndroidCust(reqId, text, text);
    info.request->param = std::nullopt;
    SendMsgToAndroidCust(reqId, text, engine::ToJson(info));
}

void AndMgr::SendMsgToAndroidCust(std::int64_t reqId, const std::string& text, const std::string& logged) {
    try {
        CurrentActivity()->CallSDKMethod(text);
        engine::LogInfo("发消息给android:{}", logged);
    } catch (const std::exception& error) {
        engine::LogError("SendMsgToAndroid Error {}", error.what());
        // The caller hears of the failure once, on a later frame, so that it never waits for an answer that cannot
        // come; a newer request of the same function keeps its own callback.
        auto found = onReqEndDic.find(reqId);
        if (found == onReqEndDic.end() || !found->second) return;
        engine::PostToMainThread([callback = found->second, reqId, message = std::string(error.what())] {
            callback(reqId, kSendFailedCode, message);
        });
        onReqEndDic.erase(found);
    }
}

void AndMgr::OnReceiveAndroidMsg(const std::string& text) {
    CallInfo info;
    try {
        info = engine::FromJson<CallInfo>(text);
    } catch (const std::exception& error) {
        return engine::LogError("收到的SDK消息无法读取: {}", error.what());
    }
    if (!info.request || !info.response) return engine::LogError("收到response为空，肯定不是我的问题");
    const std::int64_t reqId = info.request->reqId;
    const Response& response = *info.response;
    const std::string result = response.result.value_or("");
    if (response.code != 0) {
        const std::string msg = response.msg.value_or("");
        std::vector<std::string> pieces;
        std::size_t start = 0;
        for (std::size_t colon; (colon = msg.find(':', start)) != std::string::npos; start = colon + 1)
            pieces.push_back(msg.substr(start, colon - start));
        pieces.push_back(msg.substr(start));
        std::int32_t sdkCode = 0;
        if (pieces.size() >= 2) {
            const std::string& piece = pieces[1];
            auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), sdkCode);
            if (error == std::errc() && end == piece.data() + piece.size() && !piece.empty()) {
                engine::LogError("{}", SDKErrorCode::GetErrorDescription(sdkCode));
            } else {
                engine::LogError("{}", msg);
            }
        } else {
            engine::LogError("{}", msg);
        }
    } else if (reqId == kCountryNoticeId) {
        OnCountryNotice(result);
    } else if (const char* line = SuccessLine(reqId)) {
        engine::LogInfo("{}", line);
    }
    auto found = onReqEndDic.find(reqId);
    if (found == onReqEndDic.end()) return engine::LogInfo("没有注册该方法");
    // Taken out first, so that the callback may register the same id again.
    Callback callback = std::move(found->second);
    onReqEndDic.erase(found);
    if (!callback) return engine::LogInfo("onCallback == null");
    callback(reqId, response.code, result);
}

void AndMgr::OnCountryNotice(const std::string& country) {
    engine::LogInfo("CountryCode = {}", country);
    const int channel = country == "JP" ? 2 : 1;
    engine::Log(engine::LogLevel::Info, channel == 2 ? "CountryCode is In JP " : "CountryCode is In Other ");
    // The channel's tables belong to the player data: a notice that comes first waits for it.
    NetHooks::AfterPlayerData([channel] {
        if (NetHooks::Current().changeChannel) NetHooks::Current().changeChannel(channel);
    });
}

void AndMgr::InitSDK(Callback onResponse) {
    engine::LogInfo("准备发送消息");
    Send(256, "kKzrInit", std::string(), std::move(onResponse));
}

engine::Promise<void> AndMgr::CallSDKInit() {
    InitSDK(nullptr);
    return engine::Promise<void>::Resolved();
}

void AndMgr::regist(const std::string& accountName, const std::string& password, Callback onResponse) {
    Send(259, "kKzrAccountRegister", Params({{"account", accountName}, {"pwd", password}}), std::move(onResponse),
         Logged::WithoutParam);
}

void AndMgr::login(const std::string& accountName, const std::string& password, Callback onResponse) {
    Send(260, "kKzrAccountLogin", Params({{"account", accountName}, {"pwd", password}}), std::move(onResponse),
         Logged::WithoutParam);
}

void AndMgr::channelLogin(ChannelType channelType, Callback onResponse) {
    Send(261, "kKzrChannelLoginType", Params({{"loginType", std::to_string(static_cast<int>(channelType))}}),
         std::move(onResponse));
}

void AndMgr::logout(Callback onResponse) {
    Send(262, "KKzrLogout", std::nullopt, std::move(onResponse));
}

void AndMgr::CallPay(const PayParams& payParams, Callback onResponse) {
    const std::string param = engine::ToJson(payParams);
    engine::LogInfo("{}", param);
    Send(267, "kKzrUnionPay", param, std::move(onResponse), Logged::Announced);
}

void AndMgr::sendPlayerData(const PlayerData& playerData, Callback onResponse) {
    Send(269, "KKzrSendRoleData", engine::ToJson(playerData), std::move(onResponse));
}

void AndMgr::lauchWeb(const std::string& url, std::int32_t orientation, Callback onResponse) {
    Send(271, "KKzrLaunchWeb", Params({{"url", url}, {"orientation", orientation}}), std::move(onResponse));
}

void AndMgr::advInit(const std::string& appid, const std::string& rewardId, Callback onResponse) {
    Send(272, "kKzrAdInit", Params({{"appId", appid}, {"rewardAdId", rewardId}}), std::move(onResponse));
}

void AndMgr::playAdv(Callback onResponse) {
    Send(273, "kKzrShowRewardAd", std::string(), std::move(onResponse));
}

void AndMgr::personalizedAdv(bool userPersonalized, Callback onResponse) {
    Send(274, "kKzAdUpdatePersonalize", Params({{"userPersonalize", userPersonalized}}), std::move(onResponse));
}

void AndMgr::ShareCall(ShareData& data, Callback onResponse) {
    data.platform = SharePlatform::Facebook;
    data.shareType = "SHARE_TEXT";
    data.url = storePageUrl;
    data.imgUrl = sharePictureUrl;
    const std::string param = Params({{"platform", data.platform},
                                      {"shareType", data.shareType},
                                      {"title", data.title},
                                      {"text", data.text},
                                      {"url", data.url},
                                      {"imgUrl", data.imgUrl}});
    engine::LogInfo("StrParam:{}", param);
    Send(275, "kKzrShare", param, std::move(onResponse));
}

void AndMgr::CallStatic(const std::string& method, const std::vector<std::string>& arguments) {
    CurrentActivity()->CallStatic(method, arguments);
}

void AndMgr::ShowAndroidToast(const std::string& msg) {
    try {
        CallStatic("ShowToast", {msg});
    } catch (const std::exception& error) {
        engine::LogError("{}.ShowToast: {}", kApplicationClass, error.what());
    }
}

void AndMgr::ShowAdReward(Callback onResponse) {
    engine::LogInfo("-------------------ad--------------------尝试向sdk发送消息");
    try {
        CallStatic("ShowAd", {});
    } catch (const std::exception& error) {
        engine::LogError("-------------------ad--------------------消息发送失败 {}", error.what());
    }
    add2ActionDic(273, std::move(onResponse));
}

void AndMgr::NewRoleCreate() {
    try {
        CallStatic("NewRoleCreate", {});
    } catch (const std::exception& error) {
        engine::LogError("{}.NewRoleCreate: {}", kApplicationClass, error.what());
    }
}

void AndMgr::AfterLogin(const std::string& accountName) {
    try {
        CallStatic("AfterLogin", {accountName});
    } catch (const std::exception& error) {
        engine::LogError("{}.AfterLogin: {}", kApplicationClass, error.what());
    }
}

void AndMgr::TASDKTrack(const std::string& eventName, const TrackParameters& parameters) {
    std::vector<engine::Json::Member> members;
    auto has = [&](const std::string& key) {
        for (const auto& member : members)
            if (member.first == key) return true;
        return false;
    };
    for (const auto& [key, value] : parameters) {
        engine::Json json = std::visit(
            [](const auto& v) -> engine::Json {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    return engine::Json(std::string("null"));
                } else if constexpr (std::is_same_v<V, engine::Json>) {
                    return engine::Json(v.Dump());
                } else {
                    return engine::Json(v);
                }
            },
            value);
        members.emplace_back(key, std::move(json));
    }
    constexpr std::int32_t kMissing = -1;
    if (!has("energy")) members.emplace_back("energy", engine::Json(heartCount ? heartCount() : kMissing));
    if (!has("gold")) members.emplace_back("gold", engine::Json(coinCount ? coinCount() : kMissing));
    if (!has("building_coin")) members.emplace_back("building_coin", engine::Json(static_cast<std::int32_t>(0)));
    try {
        CallStatic("TASDKTrack", {eventName, engine::Json::Object(std::move(members)).Dump()});
    } catch (const std::exception& error) {
        engine::LogError("{}.TASDKTrack: {}", kApplicationClass, error.what());
    }
}
