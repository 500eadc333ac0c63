#pragma once

#include <cstdint>

#include "shell/net/records/RecordText.h"

/// One inventory entry, the unit of every cost and reward list: the owned count, or a signed change, of one item.
struct ItemData {
    std::int32_t ItemCount = 0;
    std::int32_t ItemId = 0;

    ENGINE_FIELDS(ItemCount, ItemId)
    bool operator==(const ItemData&) const = default;

    static constexpr std::string_view kTextName = "ItemData";
    static constexpr char kPartSeparator = ',';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(ItemCount, ItemId);
    }
};

/// The whole inventory, by item id.
struct ItemDatas {
    engine::OrderedMap<std::int32_t, ItemData> ItemDataDic;

    ENGINE_FIELDS(ItemDataDic)
    bool operator==(const ItemDatas&) const = default;

    static constexpr std::string_view kTextName = "ItemDatas";
    static constexpr char kPartSeparator = 0;
    template <class Parts>
    void Layout(Parts& parts) {
        parts(record_text::KeyedMap('|', ItemDataDic, &ItemData::ItemId));
    }
};
