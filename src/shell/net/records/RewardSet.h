#pragma once

#include <optional>
#include <string>

#include "shell/net/records/Envelope.h"

/// The texts that many reward replies carry: timed buffs, codex, role, inventory changes and the three texts of the
/// reward show (items, card packs, chests). Replies are read by name, so where these stand among a reply's own
/// members does not matter.
struct RewardSetResponse : BaseMsgBodyResponse {
    /// The timed buffs; the third word is in lower case on the wire.
    std::optional<std::string> LimitTimeitemUseData;
    std::optional<std::string> CodexData;
    std::optional<std::string> RoleData;
    std::optional<std::string> ItemData;
    std::optional<std::string> ShowItemData;
    std::optional<std::string> ShowCardData;
    std::optional<std::string> ShowChestItem;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, LimitTimeitemUseData, CodexData, RoleData, ItemData, ShowItemData,
                          ShowCardData, ShowChestItem)
};
