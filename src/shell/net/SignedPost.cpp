/*
 * Wraps a request's JSON in a signed envelope, posts it and unwraps the reply. Clock and key are
 * checked first, so a refusal costs no network traffic.
 */
#include "shell/net/SignedPost.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "shell/net/NetSettings.h"

engine::Promise<std::string> PostSigned(HTTPHelper& http, const SignedRoad& road,
                                        const std::optional<ServerClientTime>& clock, std::int32_t protocol,
                                        std::string dataJson) {
    if (!clock) {
        engine::LogWarning("请先获得校验时间");
        return engine::Promise<std::string>::Rejected(fmt::format("请求{} 请先获得校验时间", protocol));
    }
    const NetSettings& settings = NetSettings::Current();
    if (auto problem = settings.SignKeyProblem()) return engine::Promise<std::string>::Rejected(*problem);
    const WebRequestData envelope = MakeWebRequest(protocol, std::move(dataJson), settings.signKey, clock->Estimate());
    return http.HTTPPost<WebResponseData>(kProcessBusinessPath, envelope)
        .Then([prefix = road.errorPrefix, protocol](const WebResponseData& reply) {
            if (reply.Code != 0) throw std::runtime_error(fmt::format("{}{} 数据错误:{}", prefix, protocol, reply.Msg));
            // A success without data yields the JSON text null, so callers still receive parseable
            // text.
            return reply.Data.value_or("null");
        });
}
