/*
 * Declares the records of running timed buffs and how they are laid out as text. The outer record
 * is one list of entries split by '|', and each entry is three parts split by ','.
 */
#pragma once

#include <cstdint>

#include "shell/net/records/RecordText.h"

/// The kinds of timed buff.
enum class LimitTimeItemType : std::int32_t { None, Power, Rocket, ExtraTime, DoubleReward };
// Keep the names in the order of the enumerators: ReadEnumName takes a name's position as its
// value, so ExtraTime, the fourth, reads as 3.
ENGINE_ENUM_NAMES(LimitTimeItemType, None, Power, Rocket, ExtraTime, DoubleReward)

/// One running timed buff.
struct LimitTimeItemUseInfo {
    std::int64_t EndTime = 0;
    LimitTimeItemType ItemType = LimitTimeItemType::None;
    std::int64_t StartTime = 0;

    ENGINE_FIELDS(EndTime, ItemType, StartTime)
    bool operator==(const LimitTimeItemUseInfo&) const = default;

    static constexpr std::string_view kTextName = "LimitTimeItemUseInfo";
    static constexpr char kPartSeparator = ',';
    template <class Parts>
    void Layout(Parts& parts) {
        // The end comes before the start in the text, so swapping these two would exchange them
        // without an error.
        parts(EndTime, ItemType, StartTime);
    }
};

/// The timed buffs, one entry per kind.
struct LimitTimeItemUseData {
    engine::OrderedMap<LimitTimeItemType, LimitTimeItemUseInfo> LimitTimeItemUseInfoDic;

    ENGINE_FIELDS(LimitTimeItemUseInfoDic)
    bool operator==(const LimitTimeItemUseData&) const = default;

    static constexpr std::string_view kTextName = "LimitTimeItemUseData";
    static constexpr char kPartSeparator = 0;
    template <class Parts>
    void Layout(Parts& parts) {
        parts(record_text::KeyedMap('|', LimitTimeItemUseInfoDic, &LimitTimeItemUseInfo::ItemType));
    }
};
