/*
 * Writes and reads local dates and times by small patterns, one for the short date and one for the
 * long time of each culture. Format and ParsePart walk a pattern the same way: a run of one field
 * letter is one field, and other characters stand for themselves. Parse runs ParsePart on the date
 * and, when text is left, on the time, then joins the 12-hour clock, checks the ranges and
 * converts the fields to a moment. Both directions use the process's local time zone.
 */
#include "storage/DateCulture.h"

#include <fmt/format.h>

#include <cctype>
#include <chrono>

namespace Kvt {
namespace {

constexpr int kTmYearBase = 1900;
constexpr int kCenturyBase = 2000;
constexpr int kHalfDayHours = 12;
enum Half { kNoHalf, kMorning, kAfternoon };

std::tm LocalFields(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

// The length of the run of `pattern[at]`, which names one field: "yyyy", "M", "tt" and so on.
std::size_t RunLength(std::string_view pattern, std::size_t at) {
    std::size_t length = 1;
    while (at + length < pattern.size() && pattern[at + length] == pattern[at]) ++length;
    return length;
}

// Format and ParsePart must each handle every letter listed here.
bool IsFieldLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 't';
}

// Takes as many digits as it can, up to `most`, off the front of the text. With limits 1 and 2,
// "123" gives 12 and leaves "3"; with fewer than `least` digits the text stays as it was.
std::optional<int> TakeDigits(std::string_view& text, std::size_t least, std::size_t most) {
    std::size_t count = 0;
    int value = 0;
    while (count < most && count < text.size() && std::isdigit(static_cast<unsigned char>(text[count]))) {
        value = value * 10 + (text[count] - '0');
        ++count;
    }
    if (count < least) return std::nullopt;
    text.remove_prefix(count);
    return value;
}

}  // namespace

DateCulture::DateCulture(std::string name, std::string shortDate, std::string longTime, std::string am, std::string pm)
    : name_(std::move(name)),
      shortDate_(std::move(shortDate)),
      longTime_(std::move(longTime)),
      am_(std::move(am)),
      pm_(std::move(pm)) {}

// A pattern with "h" also needs "tt" and both markers, as Parse refuses a 12-hour time without its
// half of the day; the "H" patterns leave the markers empty.
DateCulture DateCulture::ForLanguage(int languageIndex) {
    switch (languageIndex) {
        case 1:
            return {"es-ES", "dd/MM/yyyy", "H:mm:ss", "", ""};
        case 2:
            return {"zh-TW", "yyyy/M/d", "tt hh:mm:ss", "上午", "下午"};
        case 3:
            return {"ar", "dd/MM/yyyy", "hh:mm:ss tt", "ص", "م"};
        case 4:
            return {"pt-BR", "dd/MM/yyyy", "HH:mm:ss", "", ""};
        case 5:
            return {"ja-JP", "yyyy/MM/dd", "H:mm:ss", "", ""};
        case 6:
            return {"ko-KR", "yyyy-MM-dd", "tt h:mm:ss", "오전", "오후"};
        default:
            return {"en", "M/d/yyyy", "h:mm:ss tt", "AM", "PM"};
    }
}

std::string DateCulture::ShortDate(std::time_t moment) const {
    return Format(shortDate_, LocalFields(moment));
}

std::string DateCulture::DefaultText(std::time_t moment) const {
    const std::tm local = LocalFields(moment);
    return Format(shortDate_, local) + " " + Format(longTime_, local);
}

std::string DateCulture::Format(std::string_view pattern, const std::tm& local) const {
    std::string text;
    for (std::size_t at = 0; at < pattern.size();) {
        const char letter = pattern[at];
        const std::size_t length = IsFieldLetter(letter) ? RunLength(pattern, at) : 1;
        const int width = static_cast<int>(length);
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int hour12 = local.tm_hour % kHalfDayHours == 0 ? kHalfDayHours : local.tm_hour % kHalfDayHours;
        switch (letter) {
            case 'y':
                text += length == 2 ? fmt::format("{:02}", (local.tm_year + kTmYearBase) % 100)
                                    : fmt::format("{:04}", local.tm_year + kTmYearBase);
                break;
            case 'M':
                // The run length is the least width: March is "3" for "M" and "03" for "MM".
                text += fmt::format("{:0{}}", local.tm_mon + 1, width);
                break;
            case 'd':
                text += fmt::format("{:0{}}", local.tm_mday, width);
                break;
            case 'H':
                text += fmt::format("{:0{}}", local.tm_hour, width);
                break;
            case 'h':
                text += fmt::format("{:0{}}", hour12, width);
                break;
            case 'm':
                text += fmt::format("{:0{}}", local.tm_min, width);
                break;
            case 's':
                text += fmt::format("{:0{}}", local.tm_sec, width);
                break;
            case 't':
                text += local.tm_hour < kHalfDayHours ? am_ : pm_;
                break;
            default:
                text += letter;
        }
        at += length;
    }
    return text;
}

// Matches the pattern against the front of `text` and removes what it matched, so the caller sees
// what is left. The 12-hour value and the half are handed back apart, because the marker stands
// before the hour in some cultures and after it in others.
bool DateCulture::ParsePart(std::string_view pattern, std::string_view& text, std::tm& fields, int& hour12,
                            int& half) const {
    for (std::size_t at = 0; at < pattern.size();) {
        const char letter = pattern[at];
        const std::size_t length = IsFieldLetter(letter) ? RunLength(pattern, at) : 1;
        at += length;
        if (letter == 't') {
            // Every text starts with an empty marker, so an empty one must not be tried.
            if (!am_.empty() && text.starts_with(am_)) {
                half = kMorning;
                text.remove_prefix(am_.size());
            } else if (!pm_.empty() && text.starts_with(pm_)) {
                half = kAfternoon;
                text.remove_prefix(pm_.size());
            } else {
                return false;
            }
            continue;
        }
        if (!IsFieldLetter(letter)) {
            if (text.empty() || text.front() != letter) return false;
            text.remove_prefix(1);
            continue;
        }
        const bool year = letter == 'y';
        // A year needs exactly as many digits as its pattern has letters; other fields take one or
        // two whatever their width, so "1/5/2026" also fits "dd/MM/yyyy".
        const std::optional<int> number = year ? TakeDigits(text, length, length) : TakeDigits(text, 1, 2);
        if (!number) return false;
        switch (letter) {
            case 'y':
                fields.tm_year = (length == 2 ? kCenturyBase + *number : *number) - kTmYearBase;
                break;
            case 'M':
                fields.tm_mon = *number - 1;
                break;
            case 'd':
                fields.tm_mday = *number;
                break;
            case 'H':
                fields.tm_hour = *number;
                break;
            case 'h':
                hour12 = *number;
                break;
            case 'm':
                fields.tm_min = *number;
                break;
            case 's':
                fields.tm_sec = *number;
                break;
        }
    }
    return true;
}

std::optional<std::time_t> DateCulture::Parse(std::string_view text) const {
    std::tm fields{};
    int hour12 = -1;
    int half = kNoHalf;
    if (!ParsePart(shortDate_, text, fields, hour12, half)) return std::nullopt;
    // Without a time part the zeroed fields stand, which is midnight.
    if (!text.empty()) {
        if (text.front() != ' ') return std::nullopt;
        text.remove_prefix(1);
        if (!ParsePart(longTime_, text, fields, hour12, half) || !text.empty()) return std::nullopt;
    }
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > kHalfDayHours || half == kNoHalf) return std::nullopt;
        // 12 AM becomes 0, 12 PM becomes 12 and 9 PM becomes 9 + 12 = 21.
        fields.tm_hour = hour12 % kHalfDayHours + (half == kAfternoon ? kHalfDayHours : 0);
    }
    using namespace std::chrono;
    const year_month_day day{year(fields.tm_year + kTmYearBase), month(static_cast<unsigned>(fields.tm_mon + 1)),
                             std::chrono::day(static_cast<unsigned>(fields.tm_mday))};
    // mktime would carry 31 February over into March instead of failing, so the ranges are checked
    // first.
    if (!day.ok() || fields.tm_hour > 23 || fields.tm_min > 59 || fields.tm_sec > 59) return std::nullopt;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    fields.tm_isdst = -1;
    const std::time_t moment = std::mktime(&fields);
    if (moment == static_cast<std::time_t>(-1)) return std::nullopt;
    return moment;
}

}  // namespace Kvt
