#pragma once

#include <cstdint>

#include "shell/net/records/RecordText.h"

/// The goose mode's counters over all players.
struct PublicData {
    std::int64_t GooseLevelStartCount = 0;
    std::int64_t GooseLevelClearCount = 0;

    ENGINE_FIELDS(GooseLevelStartCount, GooseLevelClearCount)
    bool operator==(const PublicData&) const = default;

    static constexpr std::string_view kTextName = "PublicData";
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        // The text gives the clear count first, against the order of the fields.
        parts(GooseLevelClearCount, GooseLevelStartCount);
    }
};
