/*
 * Describes when each timed event or offer runs, in a form that can be written both as named
 * fields and as compact text. An item's text parts are joined by commas and the items of the list
 * by bars, so the two levels never share a separator.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "shell/net/records/RecordText.h"

/// The timed events and offers.
enum class ActivityTimeType : std::int32_t {
    // The values count up from 0 here to 10 at the end; inserting one in the middle would renumber
    // all that follow. A new name also belongs in the list below.
    DailyGiftPack,
    StarProgress,
    FlowerRank,
    HundredfoldCollection,
    HundredTreasure,
    PlayerCompetition,
    EndlessOperation,
    LimitTimeOperation,
    ConditionPower,
    ConditionLevelItem,
    ConditionGooseLevelItem,
};
ENGINE_ENUM_NAMES(ActivityTimeType, DailyGiftPack, StarProgress, FlowerRank, HundredfoldCollection, HundredTreasure,
                  PlayerCompetition, EndlessOperation, LimitTimeOperation, ConditionPower, ConditionLevelItem,
                  ConditionGooseLevelItem)

/// When one timed event or offer runs.
struct ActivityTimeItem {
    ActivityTimeType ActivityTimeId = ActivityTimeType::DailyGiftPack;
    std::int64_t EndTime = 0;
    std::int64_t StartTime = 0;

    ENGINE_FIELDS(ActivityTimeId, EndTime, StartTime)
    bool operator==(const ActivityTimeItem&) const = default;

    static constexpr std::string_view kTextName = "ActivityTimeItem";
    static constexpr char kPartSeparator = ',';
    template <class Parts>
    void Layout(Parts& parts) {
        // The order is part of the text format: the end comes before the start, and swapping them
        // would exchange the two times on reading.
        parts(ActivityTimeId, EndTime, StartTime);
    }
};

/// The windows of the timed events and offers, in the server's order.
struct ActivityTimeData {
    std::vector<ActivityTimeItem> ActivityTimeList;

    ENGINE_FIELDS(ActivityTimeList)
    bool operator==(const ActivityTimeData&) const = default;

    static constexpr std::string_view kTextName = "ActivityTimeData";
    static constexpr char kPartSeparator = 0;
    template <class Parts>
    void Layout(Parts& parts) {
        parts(record_text::List('|', ActivityTimeList));
    }
};
