/*
 * Describes the treasure hunt's state and its rivals as text records. Each Layout passes its
 * members in the order of their parts, so reordering the arguments changes the format. Rivals are
 * nested as a list inside one part of the outer record.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/net/records/RecordText.h"

/// A simulated rival of the treasure hunt, as its avatar and frame.
struct HundredTreasureAIItem {
    std::int32_t Avatar = 0;
    std::int32_t AvatarBox = 0;

    ENGINE_FIELDS(Avatar, AvatarBox)
    bool operator==(const HundredTreasureAIItem&) const = default;

    static constexpr std::string_view kTextName = "HundredTreasureAIItem";
    // Differs from the "," between rivals and the "|" between the outer parts, so each level can
    // be split by itself: rivals (3, 7) and (4, 1) read "3*7,4*1".
    static constexpr char kPartSeparator = '*';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(Avatar, AvatarBox);
    }
};

/// The hundred-player treasure hunt.
struct HundredTreasureData {
    /// Not empty when a ranking reward is pending.
    std::string ActivityReward;
    std::int32_t CurLevel = 0;
    std::vector<HundredTreasureAIItem> HundredTreasureAIList;
    bool IsEnd = false;
    bool IsStart = false;
    std::int32_t ResidualNumber = 0;
    std::int64_t ActivityEndTime = 0;

    ENGINE_FIELDS(ActivityReward, CurLevel, HundredTreasureAIList, IsEnd, IsStart, ResidualNumber, ActivityEndTime)
    bool operator==(const HundredTreasureData&) const = default;

    static constexpr std::string_view kTextName = "HundredTreasureData";
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        // IsEnd comes before IsStart; as neighbouring flags of the same type, a swap would go
        // unnoticed by the compiler.
        parts(ActivityReward, CurLevel, List(',', HundredTreasureAIList, EmptyPart::EmptyList), IsEnd, IsStart,
              ResidualNumber, ActivityEndTime);
    }
};
