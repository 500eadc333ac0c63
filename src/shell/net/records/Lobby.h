#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fields/Json.h"

/// The lobby's own contract types.
struct BaseContractType {
    static constexpr std::int32_t Login = 1;
    static constexpr std::int32_t LoginResult = 2;
    static constexpr std::int32_t Kickout = 3;
    static constexpr std::int32_t SomeOneLogin = 4;
    static constexpr std::int32_t SomeOneOffline = 5;
    static constexpr std::int32_t Logout = 6;
    static constexpr std::int32_t TimeOuted = 7;
    static constexpr std::int32_t BroadcastMessage = 8;
    static constexpr std::int32_t ServerError = 9;
    static constexpr std::int32_t CrowdingOut = 10;
    static constexpr std::int32_t NotLogin = 200;
    static constexpr std::int32_t HeartBeat = 201;
    static constexpr std::int32_t CommitNetDelay = 202;
    static constexpr std::int32_t SignError = 203;
    static constexpr std::int32_t TimestampError = 204;
};

/// The game's pushes over the lobby: the results of purchases.
struct ContractType {
    static constexpr std::int32_t MallPurchased2Lobby = 3002;
    static constexpr std::int32_t BuyOperationPackagePurchased2Lobby = 3003;
};

/// The envelope of every lobby frame, both ways: who, which contract, the lobby-clock time, the signature and the
/// body record's JSON, or null for a contract without a body.
struct MessageContract {
    std::optional<std::string> PlayerID;
    std::int32_t ContractType = 0;
    std::int64_t TimeStamp = 0;
    std::string Sign;
    std::optional<std::string> Body;

    ENGINE_FIELDS(PlayerID, ContractType, TimeStamp, Sign, Body)
};

/// The lobby login, sent when the connection opens.
struct BaseLoginContract {
    std::int32_t LoginModel = 0;
    std::int64_t Uid = 0;
    std::optional<std::string> AccountName;
    std::optional<std::string> Password;
    /// The channel id.
    std::int32_t AgentID = 0;
    std::optional<std::string> LoginIP;

    ENGINE_FIELDS(LoginModel, Uid, AccountName, Password, AgentID, LoginIP)
};

/// The lobby's answer to a login: 1 accepted, and the lobby's clock in unix seconds.
struct LoginResultContract {
    std::int32_t Result = 0;
    std::int64_t TimeStamp = 0;

    ENGINE_FIELDS(Result, TimeStamp)
};

/// The result of a shop purchase: ResponseData is the JSON of a MallBuyResponse.
struct MallPurchased2LobbyDto {
    std::int64_t RoleID = 0;
    std::optional<std::string> ResponseData;

    ENGINE_FIELDS(RoleID, ResponseData)
};

/// The result of a gift offer purchase: ResponseData is the JSON of a BuyOperationPackageResponse.
struct BuyOperationPackagePurchasedLobbyDto {
    std::int64_t RoleID = 0;
    std::optional<std::string> ResponseData;

    ENGINE_FIELDS(RoleID, ResponseData)
};

/// The signature of a lobby frame: the digest of the contract type in decimal, the body's own digest (or nothing
/// without a body), the signing key and the time stamp in decimal.
std::string SignLobbyMessage(std::int32_t contractType, const std::optional<std::string>& body, std::string_view key,
                             std::int64_t timestamp);

/// A signed lobby frame.
MessageContract MakeLobbyMessage(std::optional<std::string> playerId, std::int32_t contractType,
                                 std::optional<std::string> body, std::string_view key, std::int64_t timestamp);

/// A signed lobby frame with a body record.
template <engine::Record Body>
MessageContract MakeLobbyMessage(std::optional<std::string> playerId, std::int32_t contractType, const Body& body,
                                 std::string_view key, std::int64_t timestamp) {
    return MakeLobbyMessage(std::move(playerId), contractType, std::optional<std::string>(engine::ToJson(body)), key,
                            timestamp);
}

/// Whether a lobby frame was signed with this key.
bool IsSignedWith(const MessageContract& message, std::string_view key);
