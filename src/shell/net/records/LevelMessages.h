#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/net/records/Envelope.h"

/// Starts a main-line level with the start bonuses chosen, in the order chosen.
struct StartLevelRequest {
    std::vector<std::int32_t> StartUseItems;
    std::int32_t ChannelID = 0;

    ENGINE_FIELDS(StartUseItems, ChannelID)
};

/// The state after a level start.
struct StartLevelResponse : BaseMsgBodyResponse {
    std::optional<std::string> ItemData;
    std::optional<std::string> LevelData;
    std::optional<std::string> OperationPackageData;
    std::optional<std::string> RoleData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, ItemData, LevelData, OperationPackageData, RoleData)
};

/// Buys a level item, a revive, with gold.
struct LevelBuyRequest {
    std::int32_t LevelItemId = 0;

    ENGINE_FIELDS(LevelItemId)
};

/// Uses items in a level.
struct LevelUseItemRequest {
    std::vector<std::int32_t> ItemIds;

    ENGINE_FIELDS(ItemIds)
};

/// The inventory and level record after a purchase or use in a level.
struct LevelItemResponse : BaseMsgBodyResponse {
    std::optional<std::string> ItemData;
    std::optional<std::string> LevelData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, ItemData, LevelData)
};
struct LevelBuyResponse : LevelItemResponse {};
struct LevelUseItemResponse : LevelItemResponse {};

/// The outcome of a main-line level. On a loss the model count is 0 and no card was collected.
struct LevelResultRequest {
    std::int32_t SId = 0;
    bool IsWin = false;
    /// The level clock's remaining seconds.
    std::int64_t LevelTime = 0;
    /// On a win, the level's count of models that are no goal; the wire keeps the misspelling.
    std::int32_t ModleCount = 0;
    bool IsGetCard = false;

    ENGINE_FIELDS(SId, IsWin, LevelTime, ModleCount, IsGetCard)
};

/// Everything a level's result changes.
struct LevelResultResponse : BaseMsgBodyResponse {
    std::optional<std::string> LevelData;
    std::optional<std::string> ItemData;
    std::optional<std::string> CodexData;
    std::optional<std::string> HundredfoldCollectionData;
    std::optional<std::string> FlowerRankData;
    std::optional<std::string> HundredTreasureData;
    std::optional<std::string> PlayerCompetitionData;
    std::optional<std::string> OperationPackageData;
    std::optional<std::string> SystemUnlockData;
    /// For the reward show's event-points step.
    std::optional<std::string> ActivityDataChangeString;
    /// The timed buffs, under a name of their own here.
    std::optional<std::string> LimitTimeItemData;
    std::optional<std::string> RoleData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, LevelData, ItemData, CodexData, HundredfoldCollectionData,
                          FlowerRankData, HundredTreasureData, PlayerCompetitionData, OperationPackageData,
                          SystemUnlockData, ActivityDataChangeString, LimitTimeItemData, RoleData)
};
