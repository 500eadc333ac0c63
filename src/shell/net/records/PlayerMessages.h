#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/net/records/Envelope.h"

/// Asks for the whole state of the player.
struct GetPlayerDataRequest {
    std::int32_t SId = 0;
    std::int32_t ChannelId = 0;

    ENGINE_FIELDS(SId, ChannelId)
};

/// The whole state of the player, one record text for each owner.
struct GetPlayerDataResponse : BaseMsgBodyResponse {
    std::optional<std::string> ActivityTimeData;
    std::optional<std::string> CodexData;
    std::optional<std::string> DailyGiftPackData;
    std::optional<std::string> FlowerRankData;
    std::optional<std::string> HundredfoldCollectionData;
    std::optional<std::string> HundredTreasureData;
    std::optional<std::string> ItemData;
    std::optional<std::string> LevelData;
    /// The timed buffs; here, unlike in the reward replies, with an upper-case "Item".
    std::optional<std::string> LimitTimeItemUseData;
    std::optional<std::string> MallData;
    std::optional<std::string> OperationPackageData;
    std::optional<std::string> PlayerCompetitionData;
    std::optional<std::string> RoleData;
    std::optional<std::string> StarProgressData;
    std::optional<std::string> SystemUnlockData;
    std::optional<std::string> GooseLevelData;
    std::optional<std::string> PublicData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, ActivityTimeData, CodexData, DailyGiftPackData, FlowerRankData,
                          HundredfoldCollectionData, HundredTreasureData, ItemData, LevelData, LimitTimeItemUseData,
                          MallData, OperationPackageData, PlayerCompetitionData, RoleData, StarProgressData,
                          SystemUnlockData, GooseLevelData, PublicData)
};

/// Asks for the server's clock.
struct TimeServerSyncRequest {
    std::int32_t SId = 0;

    ENGINE_FIELDS(SId)
};

/// The server's clock: now in UTC and in its time zone, and the day's, next day's and week's midnights.
struct TimeServerSyncResponse : BaseMsgBodyResponse {
    std::int64_t PresentUTCTime = 0;
    std::int64_t PresentTime = 0;
    std::int64_t TodayZeroTime = 0;
    std::int64_t TomorrowZeroTime = 0;
    std::int64_t WeekZeroTime = 0;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, PresentUTCTime, PresentTime, TodayZeroTime, TomorrowZeroTime,
                          WeekZeroTime)
};

/// Deletes the player's account.
struct DeleteAccoutRequest {
    std::int32_t Gid = 0;
    std::int64_t Uid = 0;

    ENGINE_FIELDS(Gid, Uid)
};

/// The answer to a deletion; a refusal carries its reason in Msg.
struct DeleteAccoutResponse : BaseMsgBodyResponse {};
