/*
 * Cuts record texts into parts, reads and writes the simple values in them and words the errors.
 * PartReader splits a record's text once, Next hands out the parts in the order the caller asks
 * for fields, and Finish looks for parts left over. Parts are views, so the whole text must
 * outlive them. The exact rule decides how strictly a part is taken, and faults are thrown as
 * RecordTextError.
 */
#include "shell/net/records/RecordText.h"

#include <charconv>

namespace record_text::detail {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

/// A short form of a faulty part for messages, so that an overlong one does not flood the log.
std::string Quote(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kShown)) + "...'";
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    // A blank text gives an empty view that no longer points into the record text, so errors
    // should be reported with the untrimmed part.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

void Place::Fail(std::string_view at, const std::string& reason) const {
    // Every part is a view into the whole text, so its place there is its distance from the start.
    std::size_t offset = whole.size();
    if (at.data() >= whole.data() && at.data() <= whole.data() + whole.size()) {
        offset = static_cast<std::size_t>(at.data() - whole.data());
    }
    // Positions count from 1 in the message: a fault at the very start is at character 1.
    std::string message = "cannot read the " + std::string(root) + " text at character " + std::to_string(offset + 1);
    for (const std::string& step : trail) message += ", " + step;
    throw RecordTextError(message + ": " + reason);
}

void Enclosing::Fail(const std::string& reason) const {
    throw RecordTextError("cannot write " + std::string(record) + ": " + reason);
}

// Gives one part more than there are separators, so "1||2" makes three parts with an empty one in
// the middle, and an empty text makes one empty part rather than none.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

// Reads a whole number and holds it to min and max, both included. Unless the rules are exact,
// blanks around it and one leading plus are allowed, so " +7 " reads as 7.
std::int64_t ReadNumber(const Place& place, std::string_view part, std::int64_t min, std::int64_t max) {
    std::string_view digits = place.rules.exact ? part : Trim(part);
    // The parser of numbers takes a minus sign but no plus sign, and one sign is all a number may have.
    if (!place.rules.exact && digits.starts_with('+') && !digits.substr(1).starts_with('-')) digits.remove_prefix(1);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Every character must be used up, so "12x" fails. An overflow still counts as matched,
    // because from_chars consumes all its digits; it is then reported as out of range instead of
    // as no number.
    const bool matched =
        !digits.empty() && end == digits.data() + digits.size() && error != std::errc::invalid_argument;
    if (!matched) place.Fail(part, Quote(part) + " is not a whole number");
    if (error == std::errc::result_out_of_range || number < min || number > max) {
        place.Fail(part, Quote(part) + " is out of the range " + std::to_string(min) + " to " + std::to_string(max));
    }
    return number;
}

// Under exact rules only True and False pass. Otherwise anything but True, even "true" or an empty
// part, reads as false.
bool ReadBool(const Place& place, std::string_view part) {
    if (part == "True") return true;
    if (place.rules.exact && part != "False") place.Fail(part, Quote(part) + " is neither True nor False");
    return false;
}

// Finds the part in a comma-separated list of names and returns its position from 0: with "None,
// Power, Rocket", Rocket gives 2. This holds only for enumerators numbered from 0 without gaps.
// Case and blanks in the part must match.
std::int64_t ReadEnumName(const Place& place, std::string_view part, std::string_view names) {
    std::string_view rest = names;
    for (std::int64_t value = 0; !rest.empty(); ++value) {
        // The minimum covers a rest of nothing but separators, where the search returns npos and
        // remove_prefix must not go past the end.
        rest.remove_prefix(std::min(rest.find_first_not_of(", "), rest.size()));
        const std::string_view name = rest.substr(0, rest.find(','));
        if (!name.empty() && name == part) return value;
        rest.remove_prefix(name.size());
    }
    // A number that names no enumerator is still taken: the server may know types that this build does not.
    const std::size_t firstDigit = part.find_first_not_of(kWhiteSpace);
    // Looks only at the first character that is not blank. Something like "-x" gets through here
    // and is turned down by ReadNumber.
    const bool looksLikeNumber =
        firstDigit != std::string_view::npos && part.find_first_of("0123456789+-", firstDigit) == firstDigit;
    if (!looksLikeNumber) place.Fail(part, Quote(part) + " is not one of " + std::string(names));
    using Limits = std::numeric_limits<std::int32_t>;
    return ReadNumber(place, part, Limits::min(), Limits::max());
}

// Refuses to write a name holding one of the enclosing separators, since reading it back would cut
// the name in two.
void CheckName(const Enclosing& enclosing, std::string_view name, std::string_view field) {
    const std::size_t at = name.find_first_of(enclosing.separators);
    if (at != std::string_view::npos) {
        enclosing.Fail(std::string(field) + " " + Quote(name) + " holds the separator '" + name[at] + "'");
    }
}

// Recognises a field by its address, so the caller must pass the member of the same object the
// list was built from, not a copy.
std::string_view FieldName(const engine::FieldList& fields, const void* address) {
    for (const auto& field : fields) {
        if (field.value.data == address) return field.name;
    }
    return "an undeclared field";
}

// Reads a map of number pairs. The item "3*5" gives key 3 and count 5 with KeyFirst, otherwise key
// 5 and count 3. Parts after the second are ignored unless the rules are exact, but a repeated key
// always fails.
void ReadValue(Place& place, std::string_view part, PairMapPart&& map) {
    ReadItems<std::int32_t>(place, part, map.separator, map.empty, [&](std::string_view item) {
        const std::vector<std::string_view> halves = Split(item, '*');
        if (halves.size() < 2) place.Fail(item, Quote(item) + " is no pair of numbers joined by '*'");
        if (halves.size() > 2 && place.rules.exact) place.Fail(halves[2], "a pair has two parts");
        const bool keyFirst = map.order == PairOrder::KeyFirst;
        std::int32_t key = 0;
        std::int32_t count = 0;
        ReadValue(place, halves[keyFirst ? 0 : 1], key);
        ReadValue(place, halves[keyFirst ? 1 : 0], count);
        if (!map.map.emplace(key, count).second) place.Fail(item, "the key " + std::to_string(key) + " comes twice");
    });
}

// Mirrors the reader above: both must treat the pair order alike, or keys and counts trade places
// on a round trip.
void WriteValue(Enclosing& enclosing, const PairMapPart& map, std::string& out, std::string_view field) {
    WriteItems(enclosing, map.map, map.separator, map.empty, out, field, [&](const auto& entry) {
        const bool keyFirst = map.order == PairOrder::KeyFirst;
        out += std::to_string(keyFirst ? entry.first : entry.second) + '*' +
               std::to_string(keyFirst ? entry.second : entry.first);
    });
}

PartReader::PartReader(Place& place, std::string_view text, char separator, engine::FieldList fields)
    : place_(place), text_(text), fields_(std::move(fields)) {
    if (separator == 0) {
        parts_.push_back(text);
    } else {
        parts_ = Split(text, separator);
    }
}

// Hands out the next part and remembers the field's name for Label. Too few parts fail under any
// rules.
std::string_view PartReader::Next(const void* field) {
    field_ = FieldName(fields_, field);
    if (next_ >= parts_.size()) {
        // The empty view at the end of this record's text marks where the missing part should have
        // been.
        place_.Fail(text_.substr(text_.size()), std::string(place_.record) + " needs " + std::string(field_) +
                                                    " as part " + std::to_string(next_ + 1) + ", but has only " +
                                                    std::to_string(parts_.size()) + " parts");
    }
    return parts_[next_++];
}

// Next has already moved next_ on, so it is the number, counted from 1, of the part handed out
// last.
std::string PartReader::Label() const {
    return std::string(place_.record) + " part " + std::to_string(next_) + " (" + std::string(field_) + ")";
}

void PartReader::Finish() const {
    // Call this after the last Next: whatever next_ has not reached is surplus, and exact rules
    // fail at the first such part.
    if (place_.rules.exact && parts_.size() > next_) {
        place_.Fail(parts_[next_], std::string(place_.record) + " has " + std::to_string(next_) + " parts, not " +
                                       std::to_string(parts_.size()));
    }
}

void CheckSize(std::string_view record, std::string_view text) {
    // A text of exactly the limit still passes.
    if (text.size() > kMaxRecordTextSize) {
        throw RecordTextError("cannot read the " + std::string(record) + " text: its " + std::to_string(text.size()) +
                              " bytes exceed the limit of " + std::to_string(kMaxRecordTextSize));
    }
}

}  // namespace record_text::detail
