#pragma once

#include <cstdint>

#include "shell/net/records/ActivityTimeData.h"
#include "shell/net/records/RecordText.h"

/// What every gift offer package has. In texts its type is a number or the name of an ActivityTimeType.
struct BaseOperationPackageItem {
    ActivityTimeType GiftPackgeType = ActivityTimeType::DailyGiftPack;
    std::int32_t OperationPackageId = 0;
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;

    ENGINE_FIELDS(GiftPackgeType, OperationPackageId, StartTime, EndTime)
    bool operator==(const BaseOperationPackageItem&) const = default;
};

/// An offer that comes back after an interval once its condition is met.
struct ConditionOperationPackageItem : BaseOperationPackageItem {
    std::int64_t IntervalTime = 0;

    ENGINE_DERIVED_FIELDS(BaseOperationPackageItem, IntervalTime)
    bool operator==(const ConditionOperationPackageItem&) const = default;

    static constexpr std::string_view kTextName = "ConditionOperationPackageItem";
    static constexpr char kPartSeparator = '*';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(EndTime, record_text::NameOrNumber(GiftPackgeType), IntervalTime, OperationPackageId, StartTime);
    }
};

/// The offer that is always on sale.
struct EndlessOperationPackageItem : BaseOperationPackageItem {
    bool operator==(const EndlessOperationPackageItem&) const = default;

    static constexpr std::string_view kTextName = "EndlessOperationPackageItem";
    static constexpr char kPartSeparator = ',';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(EndTime, record_text::NameOrNumber(GiftPackgeType), OperationPackageId, StartTime);
    }
};

/// The offer on sale for a limited time, with how often it has been bought.
struct LimitTimeOperationPackageItem : BaseOperationPackageItem {
    std::int32_t BuyCount = 0;

    ENGINE_DERIVED_FIELDS(BaseOperationPackageItem, BuyCount)
    bool operator==(const LimitTimeOperationPackageItem&) const = default;

    static constexpr std::string_view kTextName = "LimitTimeOperationPackageItem";
    static constexpr char kPartSeparator = ',';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(BuyCount, EndTime, record_text::NameOrNumber(GiftPackgeType), OperationPackageId, StartTime);
    }
};

/// The gift offer packages: the condition offers by type, the endless offer and the limited-time offer.
struct OperationPackageData {
    engine::OrderedMap<ActivityTimeType, ConditionOperationPackageItem> ConditionOperationPackageDic;
    // The fields are named as their types, as the server names them.
    ::EndlessOperationPackageItem EndlessOperationPackageItem;
    ::LimitTimeOperationPackageItem LimitTimeOperationPackageItem;

    ENGINE_FIELDS(ConditionOperationPackageDic, EndlessOperationPackageItem, LimitTimeOperationPackageItem)
    bool operator==(const OperationPackageData&) const = default;

    static constexpr std::string_view kTextName = "OperationPackageData";
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        parts(KeyedMap(',', ConditionOperationPackageDic, &ConditionOperationPackageItem::GiftPackgeType,
                       EmptyPart::EmptyList),
              EndlessOperationPackageItem, LimitTimeOperationPackageItem);
    }
};
