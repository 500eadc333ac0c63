#pragma once

#include <cstdint>
#include <vector>

#include "shell/net/records/RecordText.h"

/// The seven-day gift.
struct DailyGiftPackData {
    /// One state per day, the seventh last: 1 claimable now, 2 claimed, anything else neither.
    std::vector<std::int32_t> DayStateLsit;
    std::int64_t FirstGetSevenRewardTime = 0;

    ENGINE_FIELDS(DayStateLsit, FirstGetSevenRewardTime)
    bool operator==(const DailyGiftPackData&) const = default;

    static constexpr std::string_view kTextName = "DailyGiftPackData";
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(record_text::List(',', DayStateLsit), FirstGetSevenRewardTime);
    }
};
