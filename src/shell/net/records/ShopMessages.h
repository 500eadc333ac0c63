#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/net/records/RewardSet.h"

/// Buys a shop row. The lobby delivers its response after a payment.
struct MallBuyRequest {
    std::int32_t MallId = 0;
    std::int32_t BuyType = 0;
    std::int32_t ChannelId = 0;

    ENGINE_FIELDS(MallId, BuyType, ChannelId)
};

/// The shop counts after a purchase, and what it gave. Its timed buffs go by a name of their own.
struct MallBuyResponse : BaseMsgBodyResponse {
    std::optional<std::string> MallData;
    std::optional<std::string> LimitTimeItemData;
    std::optional<std::string> CodexData;
    std::optional<std::string> RoleData;
    std::optional<std::string> ItemData;
    std::optional<std::string> ShowItemData;
    std::optional<std::string> ShowCardData;
    std::optional<std::string> ShowChestItem;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, MallData, LimitTimeItemData, CodexData, RoleData, ItemData, ShowItemData,
                          ShowCardData, ShowChestItem)
};

/// Buys a gift offer package of an ActivityTimeType.
struct BuyOperationPackageRequest {
    std::int32_t ChannelId = 0;
    std::int32_t OperationPackageId = 0;
    std::int32_t OperationPackageType = 0;

    ENGINE_FIELDS(ChannelId, OperationPackageId, OperationPackageType)
};

/// The packages after a purchase, and what it gave.
struct BuyOperationPackageResponse : RewardSetResponse {
    std::optional<std::string> OperationPackageData;

    ENGINE_DERIVED_FIELDS(RewardSetResponse, OperationPackageData)
};
