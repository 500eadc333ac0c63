#pragma once

#include <string_view>

namespace Qv::RDCenter {

/// Text comparisons of the framework.
struct StringUtil {
    /// Reverse ordinal order: true when `a` sorts after `b` byte by byte, so that sorting puts the greatest first.
    static bool CompareOrdinalReverse(std::string_view a, std::string_view b) { return b < a; }
};

}  // namespace Qv::RDCenter
