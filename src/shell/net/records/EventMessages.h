#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/net/records/RewardSet.h"

// The daily gift and the four timed ranking events. Most requests carry only the server id, some nothing at all.

/// Claims the daily gift of one day: the position of the first claimable day.
struct GetDailyGiftPackRewardRequest {
    std::int32_t RewardIndex = 0;

    ENGINE_FIELDS(RewardIndex)
};

/// The daily gift after a claim, and its rewards.
struct GetDailyGiftPackRewardResponse : RewardSetResponse {
    std::optional<std::string> DailyGiftPackData;

    ENGINE_DERIVED_FIELDS(RewardSetResponse, DailyGiftPackData)
};

/// A request that names only the player's server.
struct ServerIdRequest {
    std::int32_t SId = 0;

    ENGINE_FIELDS(SId)
};

/// A request without members, written "{}".
struct EmptyRequest {
    ENGINE_FIELDS()
};

/// Asks for the records of the flower ranking's rivals.
struct GetFlowerRankDetailsRequest : ServerIdRequest {};
/// Starts the flower ranking.
struct FlowerRankStartRequest : ServerIdRequest {};
/// Claims the flower ranking's reward.
struct GetFlowerRankRewardRequest : EmptyRequest {};

/// The rivals' records of the flower ranking, a ","-list.
struct GetFlowerRankDetailsResponse : BaseMsgBodyResponse {
    std::optional<std::string> FlowerRankDetailsData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, FlowerRankDetailsData)
};

/// The flower ranking after its reward, and the reward; without timed buffs.
struct GetFlowerRankRewardResponse : BaseMsgBodyResponse {
    std::optional<std::string> FlowerRankData;
    std::optional<std::string> ItemData;
    std::optional<std::string> CodexData;
    std::optional<std::string> RoleData;
    std::optional<std::string> ShowItemData;
    std::optional<std::string> ShowCardData;
    std::optional<std::string> ShowChestItem;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, FlowerRankData, ItemData, CodexData, RoleData, ShowItemData,
                          ShowCardData, ShowChestItem)
};

/// The flower ranking once started.
struct FlowerRankStartResponse : BaseMsgBodyResponse {
    std::optional<std::string> FlowerRankData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, FlowerRankData)
};

/// Asks for the records of the hundredfold collection's rivals.
struct GetHundredfoldCollectionDetailsRequest : ServerIdRequest {};
/// Starts the hundredfold collection.
struct HundredfoldCollectionStartRequest : ServerIdRequest {};
/// Claims the hundredfold collection's progress reward.
struct GetHundredfoldCollectionProgressRewardRequest : EmptyRequest {};
/// Claims the hundredfold collection's ranking reward.
struct GetHundredfoldCollectionRewardRequest : EmptyRequest {};

/// The rivals' records of the hundredfold collection, a ","-list.
struct GetHundredfoldCollectionDetailsResponse : BaseMsgBodyResponse {
    std::optional<std::string> HundredfoldCollectionDetailsData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, HundredfoldCollectionDetailsData)
};

/// The hundredfold collection after a reward, and the reward.
struct HundredfoldCollectionRewardResponse : RewardSetResponse {
    std::optional<std::string> HundredfoldCollectionData;

    ENGINE_DERIVED_FIELDS(RewardSetResponse, HundredfoldCollectionData)
};
struct GetHundredfoldCollectionProgressRewardResponse : HundredfoldCollectionRewardResponse {};
struct GetHundredfoldCollectionRewardResponse : HundredfoldCollectionRewardResponse {};

/// The hundredfold collection once started.
struct HundredfoldCollectionStartResponse : BaseMsgBodyResponse {
    std::optional<std::string> HundredfoldCollectionData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, HundredfoldCollectionData)
};

/// Starts the treasure hunt.
struct HundredTreasureStartRequest : ServerIdRequest {};
/// Claims the treasure hunt's reward.
struct GetHundredTreasureRewardRequest : EmptyRequest {};

/// The treasure hunt once started.
struct HundredTreasureStartResponse : BaseMsgBodyResponse {
    std::optional<std::string> HundredTreasureData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, HundredTreasureData)
};

/// The treasure hunt after its reward, and the reward.
struct GetHundredTreasureRewardResponse : RewardSetResponse {
    std::optional<std::string> HundredTreasureData;

    ENGINE_DERIVED_FIELDS(RewardSetResponse, HundredTreasureData)
};

/// Asks for the records of the competition's rivals.
struct GetPlayerCompetitionDetailsRequest : ServerIdRequest {};
/// Claims the competition's reward.
struct GetPlayerCompetitionRewardRequest : ServerIdRequest {};
/// Starts the competition.
struct PlayerCompetitionStartRequest : ServerIdRequest {};
/// Ends the competition as lost.
struct PlayerCompetitionActivityFailRequest : ServerIdRequest {};

/// The rivals' records of the competition, a ","-list.
struct GetPlayerCompetitionDetailsResponse : BaseMsgBodyResponse {
    std::optional<std::string> PlayerCompetitionDetailsData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, PlayerCompetitionDetailsData)
};

/// The competition after its reward, and the reward.
struct GetPlayerCompetitionRewardResponse : RewardSetResponse {
    std::optional<std::string> PlayerCompetitionData;

    ENGINE_DERIVED_FIELDS(RewardSetResponse, PlayerCompetitionData)
};

/// The competition after a start or a loss.
struct PlayerCompetitionStateResponse : BaseMsgBodyResponse {
    std::optional<std::string> PlayerCompetitionData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, PlayerCompetitionData)
};
struct PlayerCompetitionStartResponse : PlayerCompetitionStateResponse {};
struct PlayerCompetitionActivityFailResponse : PlayerCompetitionStateResponse {};
