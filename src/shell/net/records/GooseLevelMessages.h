#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/net/records/Envelope.h"

/// The two grades of the goose mode, as requests name them.
struct GooseLevelModelType {
    static constexpr std::int32_t Normal = 1;
    static constexpr std::int32_t Difficulty = 2;
};

/// Starts the current goose level of a grade.
struct StartGooseLevelRequest {
    std::int32_t GooseLevelId = 0;
    std::int32_t ChannelId = 0;
    std::int32_t ModelType = 0;
    std::int32_t ServerId = 0;

    ENGINE_FIELDS(GooseLevelId, ChannelId, ModelType, ServerId)
};

/// The state after a goose level start.
struct StartGooseLevelResponse : BaseMsgBodyResponse {
    std::optional<std::string> ItemData;
    std::optional<std::string> OperationPackageData;
    std::optional<std::string> RoleData;
    std::optional<std::string> PublicData;
    std::optional<std::string> GooseLevelData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, ItemData, OperationPackageData, RoleData, PublicData, GooseLevelData)
};

/// Buys a level item in a goose level: 1 with gold, 2 after an advert or a share.
struct GooseLevelBuyRequest {
    std::int32_t BuyType = 0;
    std::int32_t GooseLevelId = 0;
    std::int32_t ItemId = 0;
    std::int32_t ModelType = 0;

    ENGINE_FIELDS(BuyType, GooseLevelId, ItemId, ModelType)
};

/// Uses a tool in a goose level.
struct GooseLevelUseItemRequest {
    std::int32_t GooseLevelId = 0;
    std::int32_t ItemId = 0;
    std::int32_t ModelType = 0;

    ENGINE_FIELDS(GooseLevelId, ItemId, ModelType)
};

/// The inventory and goose record after a purchase or use in a goose level.
struct GooseLevelItemResponse : BaseMsgBodyResponse {
    std::optional<std::string> ItemData;
    std::optional<std::string> GooseLevelData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, ItemData, GooseLevelData)
};
struct GooseLevelBuyResponse : GooseLevelItemResponse {};
struct GooseLevelUseItemResponse : GooseLevelItemResponse {};

/// The outcome of a goose level.
struct GooseLevelResultRequest {
    bool IsWin = false;
    std::int32_t ChannelId = 0;
    std::int32_t ModelType = 0;
    std::int32_t ServerId = 0;

    ENGINE_FIELDS(IsWin, ChannelId, ModelType, ServerId)
};

/// Everything a goose level's result changes; AddCardData lists the cards won.
struct GooseLevelResultResponse : BaseMsgBodyResponse {
    std::optional<std::string> AddCardData;
    std::optional<std::string> CodexData;
    std::optional<std::string> GooseLevelData;
    std::optional<std::string> OperationPackageData;
    std::optional<std::string> PublicData;
    std::optional<std::string> SystemUnlockData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, AddCardData, CodexData, GooseLevelData, OperationPackageData, PublicData,
                          SystemUnlockData)
};
