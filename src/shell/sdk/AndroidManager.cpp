#include "shell/sdk/AndroidManager.h"
#include "framework/base/FirstOfKind.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/fields/Json.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "shell/net/LoginMgr.h"
#include "shell/net/NetHooks.h"
#include "shell/net/SDKErrorCode.h"
#include "shell/sdk/AndMgr.h"
#include "storage/UserDataManager.h"

ENGINE_COMPONENT(AndroidManager)

namespace {

engine::Handle<AndroidManager>& Bound() {
    static engine::Handle<AndroidManager> bound;
    return bound;
}

constexpr float kToastSeconds = 3.0f;
constexpr const char* kAreaCode = "+86";
constexpr std::int32_t kCodeTypeLogin = 1;

std::string Params(std::vector<engine::Json::Member> members) {
    return engine::Json::Object(std::move(members)).Dump();
}

}  // namespace

AndroidManager* AndroidManager::instance() {
    return Bound().Get();
}

void AndroidManager::OnCreate() {
    Qv::RDCenter::BindFirstOfKind(Bound(), *this, "AndroidManager");
}

void AndroidManager::OnDestroy() {
    Qv::RDCenter::UnbindFirstOfKind(Bound(), *this);
}

void AndroidManager::Start() {
    if (Bound().Get() != this) return;
    Init();
    trembleState = true;
}

void AndroidManager::Send(std::int64_t reqId, const char* fun, std::string param, RequestBack onRequestEnd, bool secret,
                          bool keepCallback) {
    CallInfo info{.scenitName = kReceiverName,
                  .methodName = AndMgr::kReceiveMethod,
                  .request = RequestCall{.reqId = reqId, .fun = fun, .param = std::move(param)},
                  .response = std::nullopt};
    const std::string text = engine::ToJson(info);
    if (secret) info.request.param = std::nullopt;
    try {
        AndMgr::HandToPlatform(text);
        engine::LogInfo("发消息给android:{}", engine::ToJson(info));
    } catch (const std::exception& error) {
        engine::LogError("SendMsgToAndroid Error {}", error.what());
        // The caller hears once, on a later frame, that no answer will come; it does not wait for later ones.
        if (onRequestEnd) {
            engine::PostToMainThread([onRequestEnd, reqId] { onRequestEnd(reqId, AndMgr::kSendFailedCode); });
        }
        return;
    }
    if (keepCallback) onRequestBack = std::move(onRequestEnd);
}

void AndroidManager::Init() {
    Send(256, "kKzrInit", std::string(), nullptr, false, false);
}

void AndroidManager::GetPhoneCode(const std::string& phone, RequestBack onRequestEnd) {
    phoneBackWord.clear();
    Send(257, "kKzrGetVerifyCode", Params({{"mobile", phone}, {"areaCode", kAreaCode}, {"codeType", kCodeTypeLogin}}),
         std::move(onRequestEnd), false);
}

void AndroidManager::Login(const std::string& phone, const std::string& passWord, RequestBack onRequestEnd) {
    phoneCache = phone;
    Send(258, "kKzrMobileLogin", Params({{"mobile", phone}, {"verifyCode", passWord}, {"areaCode", kAreaCode}}),
         std::move(onRequestEnd), true);
}

void AndroidManager::Regist(const std::string& phone, const std::string& passWord, RequestBack onRequestEnd) {
    Send(259, "kKzrAccountRegister", Params({{"account", phone}, {"pwd", passWord}}), std::move(onRequestEnd), true);
}

void AndroidManager::LoginAccount(const std::string& account, const std::string& passWord, RequestBack onRequestEnd) {
    Send(260, "kKzrAccountLogin", Params({{"account", account}, {"pwd", passWord}}), std::move(onRequestEnd), true);
}

void AndroidManager::ReSetPSW(const std::string& passWord, const std::string& wordBack, RequestBack onRequestEnd) {
    const std::string userId = UserDataManager::Instance().GetLogin().userId;
    Send(263, "kKzrResetPwd", Params({{"userId", userId}, {"pwd", passWord}, {"verifyCode", wordBack}}),
         std::move(onRequestEnd), true);
}

void AndroidManager::AdultFilt(const std::string& name, const std::string& idCard, const std::string& useId,
                               RequestBack onRequestEnd) {
    Send(266, "kKzrRealNameAuth", Params({{"userId", useId}, {"idName", name}, {"idCard", idCard}}),
         std::move(onRequestEnd), true);
}

void AndroidManager::Pay(std::int32_t payPlatform, float price, std::int32_t count, RequestBack onRequestEnd,
                         const std::string& productId, const std::string& productN, const std::string& productDesc,
                         std::int32_t ratio, std::int32_t coinNum, const std::string& serveId,
                         const std::string& serverN, const std::string& roleId, const std::string& roleN,
                         std::int32_t roleLV, const std::string& orderID, const std::string& vip,
                         const std::string& extension, std::int32_t payTp) {
    Send(267, "kKzrUnionPay",
         Params({{"productId", productId},
                 {"productName", productN},
                 {"productDesc", productDesc},
                 {"price", static_cast<double>(price)},
                 {"ratio", ratio},
                 {"buyNum", count},
                 {"coinNum", coinNum},
                 {"serverId", serveId},
                 {"serverName", serverN},
                 {"roleId", roleId},
                 {"roleName", roleN},
                 {"roleLevel", roleLV},
                 {"orderID", orderID},
                 {"vip", vip},
                 {"extension", extension},
                 {"payType", payTp},
                 {"payPlatform", payPlatform}}),
         std::move(onRequestEnd), false);
}

std::string AndroidManager::GetPhoneBackWordAndClear() {
    std::string word = std::move(phoneBackWord);
    phoneBackWord.clear();
    return word;
}

void AndroidManager::OnReceiveAndroidMsg(const std::string& text) {
    HideWaiting();
    CallInfoRec info;
    try {
        info = engine::FromJson<CallInfoRec>(text);
    } catch (const std::exception&) {
        return engine::LogInfo("DeserializeObject callInfo失败");
    }
    // The result carries tokens, and the echoed request passwords, codes and identity numbers: the line shows the
    // message without either.
    CallInfoRec shown = info;
    if (shown.response) shown.response->result = std::nullopt;
    if (shown.request) shown.request->param = std::nullopt;
    engine::LogInfo("来自Android的消息:{}|", engine::ToJson(shown));
    engine::LogInfo("DeserializeObject 成功");
    if (!info.request || !info.response) return;
    engine::LogInfo("DeserializeObject ResponseRec成功code");
    const std::int64_t reqId = info.request->reqId;
    const std::int64_t code = info.response->code;
    if (code != 0) {
        const std::string msg = info.response->msg.value_or("");
        const std::size_t colon = msg.find(':');
        if (colon != std::string::npos) {
            const std::size_t next = msg.find(':', colon + 1);
            const std::string piece = msg.substr(colon + 1, next == std::string::npos ? next : next - colon - 1);
            std::int32_t sdkCode = 0;
            auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), sdkCode);
            if (!piece.empty() && error == std::errc() && end == piece.data() + piece.size())
                NetHooks::ShowToast(SDKErrorCode::GetErrorDescription(sdkCode), kToastSeconds);
        }
    } else {
        HandleSuccess(reqId, info.response->result.value_or(""));
    }
    if (onRequestBack) onRequestBack(reqId, code);
}

void AndroidManager::HandleSuccess(std::int64_t reqId, const std::string& result) {
    UserDataManager& records = UserDataManager::Instance();
    switch (reqId) {
        case 257:
            phoneBackWord = kPlaceholderCode;
            return;
        case 258:
            try {
                const auto login = engine::FromJson<SdkLoginInfo>(result);
                engine::LogInfo("userId {}", login.userId);
                records.Login(login, phoneCache);
                // The server login that follows must be this player's, not the one signed in before.
                LoginMgr::Inst().UseAccountLogin(login);
            } catch (const std::exception& error) {
                engine::LogError("OnRecLoginPhoneBackWord Error {}", error.what());
            }
            return;
        case 259:
            try {
                const auto registration = engine::FromJson<SdkRegistInfo>(result);
                engine::LogInfo("userId {}", registration.userId);
                records.Regist(registration);
            } catch (const std::exception& error) {
                engine::LogError("OnReciveRegist Error {}", error.what());
            }
            return;
        case 260:
            try {
                const auto login = engine::FromJson<SdkLoginInfo>(result);
                engine::LogInfo("SDK login record arrived");
                records.Login260(login);
                LoginMgr::Inst().UseAccountLogin(login);
            } catch (const std::exception& error) {
                engine::LogError("OnRecLoginInfo260 Error {}", error.what());
            }
            return;
        case 266:
            try {
                records.SetAdultInfo(engine::FromJson<SdkAdultInfo>(result));
            } catch (const std::exception& error) {
                engine::LogError("SdkAdultInfo Error {}", error.what());
            }
            return;
        default:
            return;
    }
}
