#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/net/records/Envelope.h"

/// Buys an avatar (1) or an avatar frame (2).
struct BuyAvatarInfoRequest {
    std::int32_t BuyType = 0;
    std::int32_t BuyAvatarId = 0;

    ENGINE_FIELDS(BuyType, BuyAvatarId)
};

/// Puts on an avatar and a frame.
struct ChangeAvatarInfoRequest {
    std::int32_t AvatarId = 0;
    std::int32_t AvatarBoxId = 0;

    ENGINE_FIELDS(AvatarId, AvatarBoxId)
};

/// Renames the player.
struct ChangeNickNameRequest {
    std::optional<std::string> NickName;

    ENGINE_FIELDS(NickName)
};

/// Recovers power once its time has come.
struct PowerRecoverRequest {
    ENGINE_FIELDS()
};

/// The role, and the inventory that paid for the change.
struct RoleItemResponse : BaseMsgBodyResponse {
    std::optional<std::string> RoleData;
    std::optional<std::string> ItemData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, RoleData, ItemData)
};
struct BuyAvatarInfoResponse : RoleItemResponse {};
struct PowerRecoverResponse : RoleItemResponse {};

/// The role after a change that costs nothing.
struct RoleResponse : BaseMsgBodyResponse {
    std::optional<std::string> RoleData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, RoleData)
};
struct ChangeAvatarInfoResponse : RoleResponse {};
struct ChangeNickNameResponse : RoleResponse {};
