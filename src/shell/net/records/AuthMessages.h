#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/net/records/Envelope.h"

// The account-verification and play-time services take these records as they are, outside the signed envelope.

/// Paths of the two services under their hosts.
inline constexpr std::string_view kAuthTokenPath = "/TanduGServer/AuthToken";
inline constexpr std::string_view kPlayTimePath = "/release/";

/// Asks the verification service for the identity status of the account behind a platform login token.
struct AuthTokenReq {
    std::optional<std::string> unifiedToken;
    ENGINE_FIELDS(unifiedToken)
};

/// The verification service's answer. `identityStatus`: 1 not yet verified, 2 a verified adult, 3 a verified minor.
struct AuthTokenRespone : BaseMsgBodyResponse {
    std::optional<std::string> userId;
    std::optional<std::string> thirdUserId;
    std::optional<std::string> mergeChannelId;
    std::optional<std::string> appId;
    std::optional<std::string> thirdUnionId;
    std::int64_t phone = 0;
    std::int32_t realAuthenticationType = 0;
    std::int32_t identityStatus = 0;
    std::int32_t age = 0;
    std::optional<std::string> extension;
    std::int64_t securePhone = 0;
    std::int32_t __isset_bitfield = 0;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, userId, thirdUserId, mergeChannelId, appId, thirdUnionId, phone,
                          realAuthenticationType, identityStatus, age, extension, securePhone, __isset_bitfield)
};

/// The verification answer's members without the code and message, for the wrapped reply shape below.
struct AuthTokenResponseData {
    std::optional<std::string> userId;
    std::optional<std::string> thirdUserId;
    std::optional<std::string> mergeChannelId;
    std::optional<std::string> appId;
    std::optional<std::string> thirdUnionId;
    std::int64_t phone = 0;
    std::int32_t realAuthenticationType = 0;
    std::int32_t identityStatus = 0;
    std::int32_t age = 0;
    std::optional<std::string> extension;
    std::int64_t securePhone = 0;
    std::int32_t __isset_bitfield = 0;

    ENGINE_FIELDS(userId, thirdUserId, mergeChannelId, appId, thirdUnionId, phone, realAuthenticationType,
                  identityStatus, age, extension, securePhone, __isset_bitfield)
};

/// A verification answer wrapped with the service's return code. The service answers in the flat shape above, so
/// nothing reads this one; it is kept for a service that wraps its answers.
struct AuthTokenResult {
    std::int32_t tars_ret = 0;
    AuthTokenResponseData data;

    ENGINE_FIELDS(tars_ret, data)
};

/// The play-time service's answer: minutes a minor may still play today.
struct remaining {
    std::int32_t remainingTime = 0;
    ENGINE_FIELDS(remainingTime)
};

/// Identity statuses of the verification service.
enum class IdentityStatus : std::int32_t { NotVerified = 1, Adult = 2, Minor = 3 };
