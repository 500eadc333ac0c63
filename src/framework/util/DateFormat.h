#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace Qv::RDCenter {

/// Formats a moment in local time by a pattern of "yyyy", "MM", "dd", "HH", "mm", "ss" and "fff" (milliseconds);
/// any other character is copied.
std::string FormatLocalTime(std::string_view pattern, std::chrono::system_clock::time_point moment);

}  // namespace Qv::RDCenter
