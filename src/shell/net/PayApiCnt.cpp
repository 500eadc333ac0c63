/*
 * Sends signed requests to the pay server and keeps that server's clock. Init must run first to
 * create the transport, then DoFrontInfo must succeed once, because PostSigned rejects while there
 * is no clock pair. Each request first has the business client check its token, then borrows that
 * token for the pay transport.
 */
#include "shell/net/PayApiCnt.h"

#include "shell/net/MemberApiCnt.h"
#include "shell/net/NetHooks.h"
#include "shell/net/NetSettings.h"
#include "shell/net/SignedPost.h"
#include "shell/net/records/LoginMessages.h"

namespace {
const SignedRoad kPayRoad{.errorPrefix = "请求pay web "};
}

void PayApiCnt::Init() {
    const NetSettings& settings = NetSettings::Current();
    _httpHelper = std::make_unique<HTTPHelper>(settings.serverHostPay, settings.trustFile);
}

engine::Promise<void> PayApiCnt::DoFrontInfo() {
    return _httpHelper->HTTPPost<IFrontInfoResponse>(kFrontInfoPath, std::string())
        .Then([this](const IFrontInfoResponse& reply) {
            // A missing time becomes an empty text, which does not parse, so both cases throw and
            // leave any earlier clock pair untouched.
            auto serverTime = ParseDecimal64(reply.ServerTime.value_or(""));
            if (!serverTime) throw std::runtime_error("FrontInfo: 其他异常");
            webserver_s_cTime = ServerClientTime::Now(*serverTime);
        });
}

engine::Promise<std::string> PayApiCnt::RequestJson(std::int32_t protocol, std::string dataJson) {
    ShowWaiting();
    // The handlers below settle copies of this promise, which share their state with the one
    // returned.
    engine::Promise<std::string> promise;
    MemberApiCnt::Inst()
        .DoCheckToken()
        .Then([this, protocol, dataJson = std::move(dataJson)]() mutable {
            // Read only after the check has resolved, so the request carries the token as it
            // stands then.
            const std::string& token = MemberApiCnt::Inst().GetToken();
            _httpHelper->Token = token.empty() ? std::nullopt : std::optional<std::string>(token);
            return PostSigned(*_httpHelper, kPayRoad, webserver_s_cTime, protocol, std::move(dataJson));
        })
        .Then([promise](const std::string& data) {
            promise.Resolve(data);
            // Both outcomes hide the waiting display, to match the single ShowWaiting above.
            HideWaiting();
        })
        .Catch([promise](std::exception_ptr error) {
            promise.Reject(error);
            HideWaiting();
        });
    return promise;
}
