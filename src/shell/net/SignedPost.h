#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Promise.h"
#include "shell/net/HTTPHelper.h"
#include "shell/net/ServerClientTime.h"

/// The path that business and pay requests are posted to.
inline constexpr const char* kProcessBusinessPath = "/WebApi/ProcessBusiness";

/// What tells the business and pay roads apart: the reply's error prefix and the server whose clock signs.
struct SignedRoad {
    /// The rejection of a non-zero envelope code is this, the protocol number, " 数据错误:" and the reply's Msg.
    std::string errorPrefix;
};

/// Signs a request record's JSON with the configured key at the server's clock and posts the envelope; resolves with
/// the reply's data text when the envelope's code is 0. Without a clock pair or a usable key nothing is sent and the
/// promise rejects.
engine::Promise<std::string> PostSigned(HTTPHelper& http, const SignedRoad& road,
                                        const std::optional<ServerClientTime>& clock, std::int32_t protocol,
                                        std::string dataJson);
