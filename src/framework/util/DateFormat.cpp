/*
 * Splits the moment into local calendar fields and milliseconds, then walks the pattern from left
 * to right, replacing tokens and copying what matches none.
 */
#include "framework/util/DateFormat.h"

#include <ctime>

#include <fmt/format.h>

namespace Qv::RDCenter {

namespace {

constexpr int kYearBase = 1900;
constexpr int kMillisecondsPerSecond = 1000;

}  // namespace

std::string FormatLocalTime(std::string_view pattern, std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    // The second modulo keeps the result within 0 to 999 before 1970 as well: -1 gives -1, then
    // 999.
    const int millis =
        static_cast<int>(((sinceEpoch % kMillisecondsPerSecond) + kMillisecondsPerSecond) % kMillisecondsPerSecond);
    const std::pair<std::string_view, int> fields[] = {
        {"yyyy", local.tm_year + kYearBase},
        {"MM", local.tm_mon + 1},
        {"dd", local.tm_mday},
        {"HH", local.tm_hour},
        {"mm", local.tm_min},
        {"ss", local.tm_sec},
        {"fff", millis},
    };
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        bool matched = false;
        for (const auto& [token, value] : fields) {
            if (pattern.substr(i, token.size()) != token) continue;
            // The token's length is the zero-padded width, so 7 milliseconds under "fff" become
            // "007" and March under "MM" becomes "03".
            out += fmt::format("{:0{}d}", value, token.size());
            i += token.size();
            matched = true;
            break;
        }
        // A lone "M" or "y" lands here, since only whole tokens match.
        if (!matched) out += pattern[i++];
    }
    return out;
}

}  // namespace Qv::RDCenter
