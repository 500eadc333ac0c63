#pragma once

#include <cstdint>

#include "shell/net/records/RecordText.h"

/// Progress of the card collection towards its score chests. A codex without one reads as zeros.
struct CodexProgressData {
    std::int32_t ProgressLevel = 0;
    std::int32_t ProgressValue = 0;
    /// The score chest level that can be claimed now; 0 when none.
    std::int32_t RewardLevel = 0;
    std::int32_t TotalPoints = 0;

    ENGINE_FIELDS(ProgressLevel, ProgressValue, RewardLevel, TotalPoints)
    bool operator==(const CodexProgressData&) const = default;

    static constexpr std::string_view kTextName = "CodexProgressData";
    static constexpr char kPartSeparator = ',';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(ProgressLevel, ProgressValue, RewardLevel, TotalPoints);
    }
};

/// The card collection: owned counts by card id, progress, gems and packs opened.
struct CodexData {
    engine::OrderedMap<std::int32_t, std::int32_t> CodexCardDic;
    CodexProgressData CodexProgress;
    std::int32_t GemCount = 0;
    std::int32_t OpenAdvancedCount = 0;
    std::int32_t OpenIntermediateCount = 0;
    std::int32_t OpenNormalCount = 0;

    ENGINE_FIELDS(CodexCardDic, CodexProgress, GemCount, OpenAdvancedCount, OpenIntermediateCount, OpenNormalCount)
    bool operator==(const CodexData&) const = default;

    static constexpr std::string_view kTextName = "CodexData";
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        // Pairs of count and card id, count first.
        parts(PairMap(',', CodexCardDic, PairOrder::CountFirst, EmptyPart::EmptyList), CodexProgress, GemCount,
              OpenAdvancedCount, OpenIntermediateCount, OpenNormalCount);
    }
};
