#pragma once

#include <cstdint>

#include "shell/net/records/RecordText.h"

/// One grade of the goose mode.
struct GooseLevelModelData {
    std::int32_t CurLevel = 0;
    /// The cards the current level gives on a win, by card id; each flies in as often as its count.
    engine::OrderedMap<std::int32_t, std::int32_t> LevelDropCardDic;
    std::int32_t TodayWinCount = 0;
    std::int32_t TotalPlayCount = 0;
    std::int32_t TotalWinCount = 0;

    ENGINE_FIELDS(CurLevel, LevelDropCardDic, TodayWinCount, TotalPlayCount, TotalWinCount)
    bool operator==(const GooseLevelModelData&) const = default;

    static constexpr std::string_view kTextName = "GooseLevelModelData";
    static constexpr char kPartSeparator = ',';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        // Card id first: the opposite of the codex's count-first pairs.
        parts(CurLevel, PairMap('-', LevelDropCardDic, PairOrder::KeyFirst, EmptyPart::EmptyList), TodayWinCount,
              TotalPlayCount, TotalWinCount);
    }
};

/// The goose mode: failures, today's tool uses and the two grades.
struct GooseLevelData {
    std::int32_t FailCount = 0;
    /// Today's uses by goose tool item id.
    engine::OrderedMap<std::int32_t, std::int32_t> ItemUseCountDic;
    GooseLevelModelData DifficultyModelData;
    GooseLevelModelData NormalModelData;

    ENGINE_FIELDS(FailCount, ItemUseCountDic, DifficultyModelData, NormalModelData)
    bool operator==(const GooseLevelData&) const = default;

    static constexpr std::string_view kTextName = "GooseLevelData";
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        // The difficult grade comes before the normal one.
        parts(FailCount, PairMap(',', ItemUseCountDic, PairOrder::KeyFirst, EmptyPart::EmptyList), DifficultyModelData,
              NormalModelData);
    }
};
