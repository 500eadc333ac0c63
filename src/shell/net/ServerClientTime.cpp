/*
 * Estimates a server's clock from a stored pair of times, and converts between unix seconds and
 * text. The parsers accept a text only if it matches to its last character, and report failure as
 * an empty optional rather than by throwing. ParseIsoUtc moves one shared position through the
 * text with the two small helpers, then checks the ranges and does the arithmetic.
 */
#include "shell/net/ServerClientTime.h"

#include <fmt/format.h>
#include <charconv>
#include <chrono>

#include "framework/util/MathUtil.h"

ServerClientTime ServerClientTime::Now(std::int64_t serverTime) {
    return {serverTime, Qv::RDCenter::TimeHelper::GetTimeStamp()};
}

std::int64_t ServerClientTime::Estimate() const {
    // With a server time of 1000 taken at local 990, a local clock of 1050 gives 1060. A local
    // clock that is wrong by a constant amount cancels out; one changed after the pair was taken
    // shifts the estimate.
    return Qv::RDCenter::TimeHelper::GetTimeStamp() + ServerTime - ClientTime;
}

std::optional<std::int64_t> ParseDecimal64(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" parses as 12 and is caught
    // only by the comparison with the end. A leading minus is accepted, while a plus, a leading
    // space or a value beyond 64 bits is refused.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

namespace {

// Reads exactly `count` digits at `at`, moving past them.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t count) {
    // On failure the position stays where it was, since it moves only after all digits have been
    // read.
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += count;
    return value;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

std::optional<std::int64_t> ParseIsoUtc(std::string_view text) {
    using namespace std::chrono;
    std::size_t at = 0;
    auto year = Digits(text, at, 4);
    if (!year || !Expect(text, at, '-')) return std::nullopt;
    auto month = Digits(text, at, 2);
    if (!month || !Expect(text, at, '-')) return std::nullopt;
    auto day = Digits(text, at, 2);
    if (!day || at >= text.size() || (text[at] != 'T' && text[at] != ' ')) return std::nullopt;
    ++at;
    auto hour = Digits(text, at, 2);
    if (!hour || !Expect(text, at, ':')) return std::nullopt;
    auto minute = Digits(text, at, 2);
    if (!minute || !Expect(text, at, ':')) return std::nullopt;
    auto second = Digits(text, at, 2);
    if (!second) return std::nullopt;
    // The fraction is checked for at least one digit and then dropped, so "12:00:00.9" counts as
    // 12:00:00.
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        if (at == start) return std::nullopt;
    }
    std::int64_t offset = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '+' ? 1 : -1;
        ++at;
        auto offsetHours = Digits(text, at, 2);
        if (!offsetHours || !Expect(text, at, ':')) return std::nullopt;
        auto offsetMinutes = Digits(text, at, 2);
        if (!offsetMinutes) return std::nullopt;
        // Seconds east of UTC: "+08:00" gives 28800 and "-05:30" gives -19800.
        offset = sign * (*offsetHours * 3600 + *offsetMinutes * 60);
    } else if (at < text.size() && text[at] == 'Z') {
        ++at;
    }
    // Anything left over, such as a second zone mark, makes the whole text invalid.
    if (at != text.size()) return std::nullopt;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    // ok() refuses dates that the calendar lacks, such as 30 February. Second 60 is let through
    // for leap seconds and lands on the first second of the next minute.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
    const std::int64_t days = sys_days(date).time_since_epoch().count();
    // The offset is subtracted because local time east of UTC runs ahead:
    // "2024-05-01T12:00:00+08:00" is day 19844, so 1714521600 + 43200 - 28800 = 1714536000, which
    // is 04:00 UTC.
    return days * 86400 + *hour * 3600 + *minute * 60 + *second - offset;
}

std::string FormatIsoUtc(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_seconds moment{seconds(unixSeconds)};
    // floor rounds towards the past, which keeps the time of day non-negative before 1970: -1
    // becomes 1969-12-31T23:59:59Z.
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}
