#pragma once

#include <cstdint>
#include <vector>

#include "shell/net/records/RecordText.h"

/// Whether one function of the game is open to the player.
struct SystemUnlockItemData {
    bool IsUnlock = false;
    std::int32_t SystemId = 0;

    ENGINE_FIELDS(IsUnlock, SystemId)
    bool operator==(const SystemUnlockItemData&) const = default;

    static constexpr std::string_view kTextName = "SystemUnlockItemData";
    static constexpr char kPartSeparator = ',';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(IsUnlock, SystemId);
    }
};

/// The function unlocks, one entry per function in the order of the functions, so readers look them up by position.
struct SystemUnlockData {
    std::vector<SystemUnlockItemData> SystemUnlockList;

    ENGINE_FIELDS(SystemUnlockList)
    bool operator==(const SystemUnlockData&) const = default;

    static constexpr std::string_view kTextName = "SystemUnlockData";
    static constexpr char kPartSeparator = 0;
    template <class Parts>
    void Layout(Parts& parts) {
        parts(record_text::List('|', SystemUnlockList));
    }
};
