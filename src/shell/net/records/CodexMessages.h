#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/net/records/RewardSet.h"

/// Upgrades cards.
struct CardUpgradeRequest {
    std::int32_t UpgradeType = 0;
    std::vector<std::int32_t> CardUpgradeIds;

    ENGINE_FIELDS(UpgradeType, CardUpgradeIds)
};

/// The new codex and the cards changed, as a "-"-list of count "*" card id.
struct CardUpgradeResponse : BaseMsgBodyResponse {
    std::optional<std::string> CodexData;
    std::optional<std::string> ChangeCardArray;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, CodexData, ChangeCardArray)
};

/// Turns cards into gems.
struct CardDecomposeRequest {
    std::int32_t DecomposeType = 0;
    std::vector<std::int32_t> CardDecomposeIds;

    ENGINE_FIELDS(DecomposeType, CardDecomposeIds)
};

/// The new codex and the gems gained.
struct CardDecomposeResponse : BaseMsgBodyResponse {
    std::optional<std::string> CodexData;
    std::int32_t GemCount = 0;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, CodexData, GemCount)
};

/// Claims the score chest.
struct GetBoxRewardRequest {
    ENGINE_FIELDS()
};

/// The score chest's rewards.
struct GetBoxRewardResponse : RewardSetResponse {};

/// Buys a chosen card with gems.
struct CardOfYourChoiceRequest {
    std::int32_t CardId = 0;

    ENGINE_FIELDS(CardId)
};

/// The new codex after a chosen card.
struct CardOfYourChoiceResponse : BaseMsgBodyResponse {
    std::optional<std::string> CodexData;
    std::optional<std::string> CardOfYourChoiceData;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, CodexData, CardOfYourChoiceData)
};

/// Buys a card pack with gems.
struct GemExchangeCardBagRequest {
    ENGINE_FIELDS()
};

/// The new codex and the cards received, as a "-"-list of count "*" card id.
struct GemExchangeCardBagResponse : BaseMsgBodyResponse {
    std::optional<std::string> CodexData;
    std::optional<std::string> ShowCardReward;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, CodexData, ShowCardReward)
};
