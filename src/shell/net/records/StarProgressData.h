#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/net/records/RecordText.h"
#include "shell/net/records/RewardSet.h"

/// Star progress, with the records of its one operation.
struct StarProgressData {
    std::int32_t StarCount = 0;
    std::int32_t StarLevel = 0;
    std::int64_t ActivityEndTime = 0;

    ENGINE_FIELDS(StarCount, StarLevel, ActivityEndTime)
    bool operator==(const StarProgressData&) const = default;

    static constexpr std::string_view kTextName = "StarProgressData";
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(StarCount, StarLevel, ActivityEndTime);
    }

    /// Adds stars.
    struct UpdateStarProgressRequest {
        std::int32_t AddCount = 0;

        ENGINE_FIELDS(AddCount)
    };

    /// The new star progress, its rewards and the stars they were given for.
    struct UpdateStarProgressResponse : RewardSetResponse {
        std::optional<std::string> StarProgressData;
        std::int32_t RewardStarCount = 0;

        ENGINE_DERIVED_FIELDS(RewardSetResponse, StarProgressData, RewardStarCount)
    };
};
