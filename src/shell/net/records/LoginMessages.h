#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/net/records/Envelope.h"

// The login paths post these records as they are, outside the signed envelope. Date-times travel as ISO 8601 texts
// in UTC, such as "2024-05-01T12:00:00Z".

/// An account login by name and password.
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

/// A login with the platform SDK's user id and token.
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

/// An accepted login: the account, its role and the two tokens with their expiry.
struct LoginResponse : BaseMsgBodyResponse {
    std::optional<std::string> Uid;
    std::optional<std::string> RoleId;
    std::optional<std::string> RoleName;
    std::optional<std::string> Token;
    std::optional<std::string> Expiration;
    std::optional<std::string> RefreshToken;
    std::optional<std::string> RefreshExpiration;
    /// 1 when the role was made by this login.
    std::int32_t NewFlag = 0;
    std::optional<std::string> RoleInfo;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, Uid, RoleId, RoleName, Token, Expiration, RefreshToken,
                          RefreshExpiration, NewFlag, RoleInfo)
};

/// An accepted SDK login.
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

/// Buys a new login token with the refresh token.
struct RefreshTokenRequest {
    std::optional<std::string> RefreshToken;

    ENGINE_FIELDS(RefreshToken)
};

/// The new login token and its expiry.
struct RefreshTokenResponse : BaseMsgBodyResponse {
    std::optional<std::string> Token;
    std::optional<std::string> Expiration;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, Token, Expiration)
};

/// The server's clock and the hosts that replace the built-in ones, all as texts.
struct IFrontInfoResponse {
    std::optional<std::string> ClientIP;
    std::optional<std::string> ServerTime;
    std::optional<std::string> webHost;
    std::optional<std::string> payHost;
    std::optional<std::string> wssHost;

    ENGINE_FIELDS(ClientIP, ServerTime, webHost, payHost, wssHost)
};
