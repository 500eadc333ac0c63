#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Promise.h"
#include "engine/fields/Json.h"
#include "framework/base/Singleton.h"
#include "shell/net/HTTPHelper.h"
#include "shell/net/ServerClientTime.h"

/// The client of the pay server: the same signed envelope as business requests, on its own host and clock, with the
/// business login's token.
class PayApiCnt : public Qv::RDCenter::Singleton<PayApiCnt> {
public:
    static constexpr const char* Key = "PayApiCnt";
    static constexpr const char* kFrontInfoPath = "/FrontInfo/GetInfo";

    std::optional<ServerClientTime> webserver_s_cTime;

    void Init() override;
    /// Lets go of the transport and its thread; replies still on their way are dropped. A disposed client is not
    /// used again.
    void Dispose() override { _httpHelper.reset(); }

    engine::Promise<void> DoFrontInfo();
    template <class Request>
    engine::Promise<std::string> RequestData(std::int32_t protocol, const Request& data) {
        return RequestJson(protocol, engine::ToJson(data));
    }
    engine::Promise<std::string> RequestJson(std::int32_t protocol, std::string dataJson);

    HTTPHelper& Http() { return *_httpHelper; }

private:
    std::unique_ptr<HTTPHelper> _httpHelper;
};
