#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Colour.h"

/// Amounts as text.
struct BalanceUtil {
    /// Plain decimal digits.
    static std::string GetFinishBalance(std::int64_t value);
};

/// Colours from text.
struct ColorUtnite {
    /// An HTML colour text; an unreadable one gives clear black.
    static engine::Colour GetColorFromHexadecimal(const std::string& h);
};

/// Unique ids from random GUIDs.
struct GuidTools {
    /// 36 characters: hexadecimal groups of 8, 4, 4, 4 and 12 with hyphens.
    static std::string GetGuid();
    /// A product over a GUID's bytes less the local time in 100 ns ticks since year 1, in lower-case hexadecimal.
    static std::string GuidTo16String();
    /// A GUID's first eight bytes as a little-endian signed number.
    static std::int64_t GuidToLongID();
};
