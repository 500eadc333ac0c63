#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/net/records/Envelope.h"

// The bodies of the login paths, posted as they are, outside the business envelope.

/// An account login; the first login of an account name makes the account.
struct LoginRequest {
    std::optional<std::string> AccountName;
    std::optional<std::string> Password;
    std::int32_t Gid = 0;
    std::int32_t Sid = 0;
    std::int32_t ChannelID = 0;
    std::optional<std::string> DeviceID;
    std::optional<std::string> TimeZone;
    std::int32_t OSType = 0;
    std::int32_t CVer = 0;
    std::int32_t LoginType = 0;
    std::optional<std::string> Area;

    ENGINE_FIELDS(AccountName, Password, Gid, Sid, ChannelID, DeviceID, TimeZone, OSType, CVer, LoginType, Area)
};

/// A login with the platform account's user id and token.
struct SDKLoginRequest {
    std::optional<std::string> SDKUid;
    std::optional<std::string> SDKToken;
    std::int32_t Gid = 0;
    std::int32_t Sid = 0;
    std::int32_t ChannelID = 0;
    std::optional<std::string> DeviceID;
    std::optional<std::string> TimeZone;
    std::int32_t OSType = 0;
    std::int32_t CVer = 0;
    std::int32_t LoginType = 0;
    std::optional<std::string> Area;

    ENGINE_FIELDS(SDKUid, SDKToken, Gid, Sid, ChannelID, DeviceID, TimeZone, OSType, CVer, LoginType, Area)
};

/// The answer to a login; the expiries are ISO 8601 texts in UTC.
struct LoginResponse : BaseMsgBodyResponse {
    std::optional<std::string> Uid;
    std::optional<std::string> RoleId;
    std::optional<std::string> RoleName;
    std::optional<std::string> Token;
    std::optional<std::string> Expiration;
    std::optional<std::string> RefreshToken;
    std::optional<std::string> RefreshExpiration;
    /// 1 when this login made the role.
    std::int32_t NewFlag = 0;
    std::optional<std::string> RoleInfo;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, Uid, RoleId, RoleName, Token, Expiration, RefreshToken,
                          RefreshExpiration, NewFlag, RoleInfo)
};

struct SDKLoginResponse : BaseMsgBodyResponse {
    std::optional<std::string> Uid;
    std::optional<std::string> RoleId;
    std::optional<std::string> RoleName;
    std::optional<std::string> Token;
    std::optional<std::string> FBBindId;
    std::optional<std::string> Expiration;
    std::optional<std::string> RefreshToken;
    std::optional<std::string> RefreshExpiration;
    std::int32_t NewFlag = 0;
    std::optional<std::string> RoleInfo;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, Uid, RoleId, RoleName, Token, FBBindId, Expiration, RefreshToken,
                          RefreshExpiration, NewFlag, RoleInfo)
};

struct RefreshTokenRequest {
    std::optional<std::string> RefreshToken;

    ENGINE_FIELDS(RefreshToken)
};

struct RefreshTokenResponse : BaseMsgBodyResponse {
    std::optional<std::string> Token;
    std::optional<std::string> Expiration;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, Token, Expiration)
};

/// The server's clock and the hosts that replace the built-in ones; empty hosts replace nothing.
struct IFrontInfoResponse {
    std::optional<std::string> ClientIP;
    std::optional<std::string> ServerTime;
    std::optional<std::string> webHost;
    std::optional<std::string> payHost;
    std::optional<std::string> wssHost;

    ENGINE_FIELDS(ClientIP, ServerTime, webHost, payHost, wssHost)
};
