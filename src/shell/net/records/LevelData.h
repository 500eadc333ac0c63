#pragma once

#include <cstdint>

#include "shell/net/records/RecordText.h"

/// Main-line level progress.
struct LevelData {
    std::int32_t ClearCount = 0;
    /// The card the current level gives on a win; 0 for none.
    std::int32_t CurDropCard = 0;
    std::int32_t CurLevel = 0;
    bool IsFail = false;
    /// Levels won at the first attempt.
    std::int32_t OnePassCount = 0;
    /// Revives used in the current level.
    std::int32_t ReviveCount = 0;
    std::int32_t WinsStreaksCount = 0;
    std::int32_t WinsStreaksMaxCount = 0;

    ENGINE_FIELDS(ClearCount, CurDropCard, CurLevel, IsFail, OnePassCount, ReviveCount, WinsStreaksCount,
                  WinsStreaksMaxCount)
    bool operator==(const LevelData&) const = default;

    static constexpr std::string_view kTextName = "LevelData";
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(ClearCount, CurDropCard, CurLevel, IsFail, OnePassCount, ReviveCount, WinsStreaksCount,
              WinsStreaksMaxCount);
    }
};
