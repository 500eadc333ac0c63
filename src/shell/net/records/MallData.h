/*
 * Declares the shop's purchase counts and their text layout, where "3,1001|1,1002" says that row
 * 1001 was bought three times and row 1002 once.
 */
#pragma once

#include <cstdint>

#include "shell/net/records/RecordText.h"

/// How often one shop row has been bought.
struct MallItem {
    std::int32_t BuyCount = 0;
    std::int32_t MallId = 0;

    ENGINE_FIELDS(BuyCount, MallId)
    bool operator==(const MallItem&) const = default;

    static constexpr std::string_view kTextName = "MallItem";
    static constexpr char kPartSeparator = ',';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(BuyCount, MallId);
    }
};

/// The shop's purchase counts, by shop row.
struct MallData {
    engine::OrderedMap<std::int32_t, MallItem> MallDic;

    ENGINE_FIELDS(MallDic)
    bool operator==(const MallData&) const = default;

    static constexpr std::string_view kTextName = "MallData";
    // With 0 the text is not split at this level: the map gets it whole and splits it by '|'
    // itself.
    static constexpr char kPartSeparator = 0;
    template <class Parts>
    void Layout(Parts& parts) {
        parts(record_text::KeyedMap('|', MallDic, &MallItem::MallId));
    }
};
