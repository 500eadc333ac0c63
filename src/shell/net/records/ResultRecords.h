#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/net/records/ItemData.h"
#include "shell/net/records/SystemUnlockData.h"

// Result records that bundle state texts for one answer. The server sends none of them today and no reply
// carries them, but they read and write as the other records do, so a reply can take them up as they stand.

/// Inventory, role and timed-buff texts of one answer, with the changed items as a list.
struct ItemResult {
    std::optional<std::string> LimitTimeItemData;
    std::optional<std::string> RoleData;
    std::optional<std::string> ItemDataString;
    std::vector<ItemData> ItemDataList;

    ENGINE_FIELDS(LimitTimeItemData, RoleData, ItemDataString, ItemDataList)
    bool operator==(const ItemResult&) const = default;
};

/// The function unlocks as a record and as their text.
struct SystemUnlockResult {
    ::SystemUnlockData SystemUnlockData;
    std::optional<std::string> SystemUnlockDataString;

    ENGINE_FIELDS(SystemUnlockData, SystemUnlockDataString)
    bool operator==(const SystemUnlockResult&) const = default;
};

/// The codex text after a win, with the text of the cards the win added.
struct WinResultAddCardData {
    std::optional<std::string> CodexData;
    std::optional<std::string> AddCardData;

    ENGINE_FIELDS(CodexData, AddCardData)
    bool operator==(const WinResultAddCardData&) const = default;
};

/// The treasure hunt's text with the text of the reward it gave.
struct HundredTreasureResult {
    std::optional<std::string> HundredTreasureData;
    std::optional<std::string> ItemReward;

    ENGINE_FIELDS(HundredTreasureData, ItemReward)
    bool operator==(const HundredTreasureResult&) const = default;
};
