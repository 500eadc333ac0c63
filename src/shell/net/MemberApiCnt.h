#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Promise.h"
#include "engine/fields/Json.h"
#include "framework/base/Singleton.h"
#include "shell/net/BusinessOperation.h"
#include "shell/net/HTTPHelper.h"
#include "shell/net/ServerClientTime.h"
#include "shell/net/SignedPost.h"
#include "shell/net/records/Price.h"

/// The account record: who the player is on the business server and the tokens that keep the login alive. It
/// carries the password and the tokens, so it is stored encrypted. Expiries are ISO 8601 texts in UTC.
struct IMemberApiInfo {
    std::string Uid;
    std::string RoleId;
    std::string RoleName;
    std::string AccountName;
    std::string pwd;
    std::optional<bool> NewFlag;
    std::string Token;
    std::string Expiration;
    std::string RefreshToken;
    std::string RefreshExpiration;

    ENGINE_FIELDS(Uid, RoleId, RoleName, AccountName, pwd, NewFlag, Token, Expiration, RefreshToken, RefreshExpiration)
};

/// The client of the business server: front info, the SDK login, the token's upkeep and the signed business
/// requests, which may be in flight side by side.
class MemberApiCnt : public Qv::RDCenter::Singleton<MemberApiCnt> {
public:
    /// The typed-store key of the account record.
    static constexpr const char* Key = "MemberApiCnt";
    static constexpr const char* kFrontInfoPath = "/FrontInfo/GetInfo?ver={}";
    static constexpr const char* kSdkLoginPath = "/Login/SDKLogin";
    static constexpr const char* kRefreshTokenPath = "/Login/RefreshToken";
    /// A token with this much time left or less is refreshed before it is used.
    static constexpr std::int64_t kRefreshMarginSeconds = 5 * 60;

    MemberApiCnt();

    /// True once a login reply has been accepted; never false again.
    bool IsLogin = false;
    IMemberApiInfo Data;
    IMemberApiInfo Data_def;
    std::optional<ServerClientTime> webserver_s_cTime;
    std::string ReplaceURL_Web;
    std::string ReplaceURL_Pay;
    std::string ReplaceURL_Wss;

    void Init() override;
    /// Lets go of the transport and its thread; replies still on their way are dropped. A disposed client is not
    /// used again.
    void Dispose() override { _httpHelper.reset(); }

    /// The saved account record, or the default one when none is saved or it cannot be read.
    void Load();
    /// Saves the account record, encrypted; false when it could not be.
    bool Save();
    void SetAccountName(const std::string& accountName, const std::optional<std::string>& password);

    const std::string& GetAccountName() const { return Data.AccountName; }
    const std::string& GetPwd() const { return Data.pwd; }
    const std::string& GetUid() const { return Data.Uid; }
    const std::string& GetRoleId() const { return Data.RoleId; }
    const std::string& GetUserRoleId() const { return Data.RoleId; }
    const std::string& GetRoleName() const { return Data.RoleName; }
    const std::string& GetToken() const { return Data.Token; }
    /// Throws std::runtime_error "uid=<uid> 不能转换成long" when the user id is no decimal integer.
    std::int64_t GetUid_l() const;
    bool GetIsNew() const { return Data.NewFlag.value_or(false); }
    /// The server clock estimate of a pair; throws when there is none.
    static std::int64_t GetClientNow(const std::optional<ServerClientTime>& pair);

    engine::Promise<void> DoFrontInfo();
    /// Logs in with the SDK's login record; `tag` ends the device id.
    engine::Promise<void> DoLogin(const std::string& tag);
    /// -1 expired, 1 more than five minutes left, 0 otherwise. A text that is no date-time counts as expired.
    static int CheckTokenExpiration(const std::string& expiry);
    /// Keeps, refreshes or renews the login before a request.
    engine::Promise<void> DoCheckToken();
    engine::Promise<void> DoRefreshToken(const std::string& refreshToken);

    /// Sends a signed business request and resolves with the reply's data text, whose code the caller judges.
    template <class Request>
    engine::Promise<std::string> RequestData(std::int32_t protocol, const Request& data) {
        return RequestJson(protocol, engine::ToJson(data));
    }
    /// The same without a record: the data is the JSON text null.
    engine::Promise<std::string> RequestData(std::int32_t protocol) { return RequestJson(protocol, "null"); }
    engine::Promise<std::string> RequestJson(std::int32_t protocol, std::string dataJson);

    /// Runs a business operation on the common road: reads the reply as `Response`, and on its code 0 hands it to
    /// `apply`, whose value the promise resolves with. Failures toast and reject as the operation says.
    template <class Response, class Request, class Apply>
    auto RequestData(const BusinessOperation& operation, const Request& data, Apply apply);

    /// The road of every business request. Shows the waiting overlay; keeps the login; sends the signed envelope;
    /// when the operation judges the body, a non-zero code toasts and rejects with the operation's text; then
    /// `apply` (when given) takes the data text; the promise resolves with that text. Any failure on the way (no
    /// connection, an envelope code, a text that does not read, an apply that throws) toasts as the operation's rule
    /// says for failures without a text of their own and rejects with its error. The overlay is hidden once, after
    /// the outcome, in every case.
    engine::Promise<std::string> RequestOperation(BusinessOperation operation, std::string dataJson,
                                                  std::function<void(const std::string& data)> apply = {});

    /// Asks whether a minor may pay this amount; resolves when the purchase may go on, rejects with the reply's
    /// message, or the request's error, otherwise.
    engine::Promise<void> DoPayReport(const Price& amount);

    /// The transport, for the token it carries and for tests.
    HTTPHelper& Http() { return *_httpHelper; }

private:
    void ApplyLogin(const struct SDKLoginResponse& reply, const std::string& sdkUserId);

    std::unique_ptr<HTTPHelper> _httpHelper;
};

template <class Response, class Request, class Apply>
auto MemberApiCnt::RequestData(const BusinessOperation& operation, const Request& data, Apply apply) {
    using Result = std::invoke_result_t<Apply&, const Response&>;
    if constexpr (std::is_void_v<Result>) {
        return RequestOperation(operation, engine::ToJson(data),
                                [apply](const std::string& text) mutable { apply(ReadReply<Response>(text)); })
            .Then([](const std::string&) {});
    } else {
        auto result = std::make_shared<std::optional<Result>>();
        return RequestOperation(operation, engine::ToJson(data),
                                [apply, result](const std::string& text) mutable {
                                    result->emplace(apply(ReadReply<Response>(text)));
                                })
            .Then([result](const std::string&) { return std::move(**result); });
    }
}
