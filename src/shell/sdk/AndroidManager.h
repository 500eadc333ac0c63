#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/fields/Fields.h"
#include "engine/scene/Behaviour.h"

/// The older bridge to the platform SDK, for the account road of the login dialogs: phone and account login,
/// registration, password reset, the verify code, real-name verification and an older pay request. It speaks the
/// bridge's message format with the receiver "LiveInAllScene" and one pending callback, and it keeps the vibration
/// switch of the settings panels. It sits on the persistent object "LiveInAllScene"; the first one binds itself.
class AndroidManager : public engine::Behaviour {
public:
    /// (request id, code with 0 for success)
    using RequestBack = std::function<void(std::int64_t reqId, std::int64_t code)>;

    static constexpr const char* kReceiverName = "LiveInAllScene";
    /// The code that stands in the verify-code slot until a real one would arrive.
    static constexpr const char* kPlaceholderCode = "246810";

    struct RequestCall {
        std::int64_t reqId = 0;
        std::string fun;
        std::optional<std::string> param;
        ENGINE_FIELDS(reqId, fun, param)
    };
    struct ResponseCall {
        std::optional<std::string> code;
        std::optional<std::string> result;
        ENGINE_FIELDS(code, result)
    };
    struct CallInfo {
        std::string scenitName;
        std::string methodName;
        RequestCall request;
        std::optional<ResponseCall> response;
        ENGINE_FIELDS(scenitName, methodName, request, response)
    };
    struct RequestRec {
        std::int64_t reqId = 0;
        std::optional<std::string> fun;
        std::optional<std::string> param;
        ENGINE_FIELDS(reqId, fun, param)
    };
    struct ResponseRec {
        std::int64_t code = 0;
        std::optional<std::string> msg;
        std::optional<std::string> result;
        ENGINE_FIELDS(code, msg, result)
    };
    struct CallInfoRec {
        std::optional<std::string> scenitName;
        std::optional<std::string> methodName;
        std::optional<RequestRec> request;
        std::optional<ResponseRec> response;
        ENGINE_FIELDS(scenitName, methodName, request, response)
    };

    /// The bound instance, or null.
    static AndroidManager* instance();

    /// The vibration switch; not saved.
    bool trembleState = true;
    RequestBack onRequestBack;
    std::string phoneCache;
    std::string phoneBackWord = kPlaceholderCode;

    ENGINE_FIELDS()

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void GetPhoneCode(const std::string& phone, RequestBack onRequestEnd);
    void Login(const std::string& phone, const std::string& passWord, RequestBack onRequestEnd);
    void Regist(const std::string& phone, const std::string& passWord, RequestBack onRequestEnd);
    void LoginAccount(const std::string& account, const std::string& passWord, RequestBack onRequestEnd);
    void ReSetPSW(const std::string& passWord, const std::string& wordBack, RequestBack onRequestEnd);
    void AdultFilt(const std::string& name, const std::string& idCard, const std::string& useId,
                   RequestBack onRequestEnd);
    void Pay(std::int32_t payPlatform, float price, std::int32_t count, RequestBack onRequestEnd,
             const std::string& productId, const std::string& productN, const std::string& productDesc,
             std::int32_t ratio, std::int32_t coinNum, const std::string& serveId, const std::string& serverN,
             const std::string& roleId, const std::string& roleN, std::int32_t roleLV, const std::string& orderID,
             const std::string& vip, const std::string& extension, std::int32_t payTp);

    /// Flips the vibration switch; the settings panel and the pause dialog call it.
    void PingPangTrembleState() { trembleState = !trembleState; }
    void Tremble(float /*seconds*/) {}
    std::string GetPhoneBackWordAndClear();
    void OnRecivePhoneBackWord(const std::string& /*result*/) { phoneBackWord = kPlaceholderCode; }
    void OnRecPayInfo(const std::string& /*request*/) {}

    /// Where the SDK's answers to this bridge arrive.
    void OnReceiveAndroidMsg(const std::string& text);

private:
    /// Sends a request; `secret` keeps its parameter out of the log. `keepCallback` is false for the start-up,
    /// which leaves the pending callback as it was.
    void Send(std::int64_t reqId, const char* fun, std::string param, RequestBack onRequestEnd, bool secret,
              bool keepCallback = true);
    void HandleSuccess(std::int64_t reqId, const std::string& result);
};
