#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/fields/OrderedMap.h"

// Player state travels as positional texts: "|" between the fields of a record, "," between list items or the fields
// of a sub-record, "*" one level further down, "_" inside number lists and "-" between card pairs. Each record
// declares its layout once, in `Layout`, and that one declaration both reads and writes its text.

/// A record text that does not fit its record's layout, or a record that cannot be written as one. The message names
/// the record, the character at which reading stopped and the part.
class RecordTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How closely a text must follow its layout.
struct TextRules {
    /// Wire rules, as the game reads replies: parts beyond the layout are ignored, a boolean is true only as "True"
    /// and false as any other text, numbers may carry a plus sign and surrounding white space. Exact rules accept
    /// only what the writer writes, so that what the server stores reads back unchanged.
    bool exact = false;
};

/// Longer texts are refused unread: the largest record of a player is a few kilobytes.
inline constexpr std::size_t kMaxRecordTextSize = std::size_t{1} << 20;

/// A record with a text layout: `kTextName`, the separator between its parts (0 when the whole text is its only
/// part) and `Layout(parts)`, which hands its fields to `parts` in text order.
template <class T>
concept TextRecord = requires {
    { T::kTextName } -> std::convertible_to<std::string_view>;
    { T::kPartSeparator } -> std::convertible_to<char>;
};

namespace record_text {

/// Whether an empty list part is an empty list or a list of one empty, and so faulty, item.
enum class EmptyPart { Refused, EmptyList };

/// Which half of a "*" pair holds the map's key.
enum class PairOrder { KeyFirst, CountFirst };

template <class T>
struct ListPart {
    char separator;
    std::vector<T>& items;
    EmptyPart empty;

    const void* Field() const { return &items; }
};

/// A list of numbers or sub-records.
template <class T>
ListPart<T> List(char separator, std::vector<T>& items, EmptyPart empty = EmptyPart::Refused) {
    return {separator, items, empty};
}

template <class Key, class Item, class Owner>
struct KeyedMapPart {
    char separator;
    engine::OrderedMap<Key, Item>& map;
    Key Owner::*key;
    EmptyPart empty;

    const void* Field() const { return &map; }
};

/// A list of sub-records held as a map by one of their fields; a key that comes twice is an error.
template <class Key, class Item, class Owner>
KeyedMapPart<Key, Item, Owner> KeyedMap(char separator, engine::OrderedMap<Key, Item>& map, Key Owner::*key,
                                        EmptyPart empty = EmptyPart::Refused) {
    return {separator, map, key, empty};
}

struct PairMapPart {
    char separator;
    engine::OrderedMap<std::int32_t, std::int32_t>& map;
    PairOrder order;
    EmptyPart empty;

    const void* Field() const { return &map; }
};

/// A list of "*" pairs of numbers held as a map; a key that comes twice is an error.
inline PairMapPart PairMap(char separator, engine::OrderedMap<std::int32_t, std::int32_t>& map, PairOrder order,
                           EmptyPart empty) {
    return {separator, map, order, empty};
}

/// A 64-bit field whose text must fit 32 bits.
struct Narrow32Part {
    std::int64_t& value;

    const void* Field() const { return &value; }
};
inline Narrow32Part Narrow32(std::int64_t& value) {
    return {value};
}

template <class Enum>
struct NameOrNumberPart {
    Enum& value;

    const void* Field() const { return &value; }
};

/// An enum with declared names, written as a number and read as a number or a name, letter for letter. A number is
/// taken even when no enumerator has it.
template <class Enum>
NameOrNumberPart<Enum> NameOrNumber(Enum& value) {
    return {value};
}

namespace detail {

/// Where reading is: the whole text, for positions, and the parts entered on the way down, for messages.
struct Place {
    std::string_view whole;
    std::string_view root;
    std::string_view record;
    TextRules rules;
    std::vector<std::string> trail;

    [[noreturn]] void Fail(std::string_view at, const std::string& reason) const;
};

/// Separators of the enclosing levels, which no written name may hold, and the record being written, for messages.
struct Enclosing {
    std::string_view record;
    std::string separators;

    [[noreturn]] void Fail(const std::string& reason) const;
};

std::vector<std::string_view> Split(std::string_view text, char separator);
std::int64_t ReadNumber(const Place& place, std::string_view part, std::int64_t min, std::int64_t max);
bool ReadBool(const Place& place, std::string_view part);
std::int64_t ReadEnumName(const Place& place, std::string_view part, std::string_view names);
void CheckName(const Enclosing& enclosing, std::string_view name, std::string_view field);
std::string_view FieldName(const engine::FieldList& fields, const void* address);

template <class T>
void ReadValue(Place& place, std::string_view part, T& value);
template <TextRecord T>
void ReadRecord(Place& place, std::string_view text, T& record);
template <class T>
void WriteValue(Enclosing& enclosing, const T& value, std::string& out, std::string_view field);
template <TextRecord T>
void WriteRecord(Enclosing& enclosing, const T& record, std::string& out);

/// Names the current step of `place` while `read` runs.
template <class Read>
void Step(Place& place, std::string step, Read read) {
    place.trail.push_back(std::move(step));
    read();
    place.trail.pop_back();
}

template <class List, class ReadItem>
void ReadItems(Place& place, std::string_view part, char separator, EmptyPart empty, ReadItem readItem) {
    if (part.empty() && empty == EmptyPart::EmptyList) return;
    const std::vector<std::string_view> items = Split(part, separator);
    for (std::size_t i = 0; i < items.size(); ++i) {
        Step(place, "item " + std::to_string(i + 1), [&] { readItem(items[i]); });
    }
}

template <class T>
void ReadValue(Place& place, std::string_view part, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        value = ReadBool(place, part);
    } else if constexpr (std::is_enum_v<T>) {
        using Limits = std::numeric_limits<std::int32_t>;
        value = static_cast<T>(ReadNumber(place, part, Limits::min(), Limits::max()));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ReadNumber(place, part, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = std::string(part);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        value = std::string(part);
    } else {
        static_assert(TextRecord<T>, "This type has no text form");
        ReadRecord(place, part, value);
    }
}

template <class T>
void ReadValue(Place& place, std::string_view part, ListPart<T>&& list) {
    ReadItems<T>(place, part, list.separator, list.empty,
                 [&](std::string_view item) { ReadValue(place, item, list.items.emplace_back()); });
}

template <class Key, class Item, class Owner>
void ReadValue(Place& place, std::string_view part, KeyedMapPart<Key, Item, Owner>&& map) {
    ReadItems<Item>(place, part, map.separator, map.empty, [&](std::string_view text) {
        Item item;
        ReadValue(place, text, item);
        const Key key = item.*map.key;
        if (map.map.contains(key)) {
            place.Fail(text, "the key " + std::to_string(static_cast<std::int64_t>(key)) + " comes twice");
        }
        map.map.emplace(key, std::move(item));
    });
}

void ReadValue(Place& place, std::string_view part, PairMapPart&& map);

inline void ReadValue(Place& place, std::string_view part, Narrow32Part&& narrow) {
    using Limits = std::numeric_limits<std::int32_t>;
    narrow.value = ReadNumber(place, part, Limits::min(), Limits::max());
}

template <class Enum>
void ReadValue(Place& place, std::string_view part, NameOrNumberPart<Enum>&& named) {
    named.value = static_cast<Enum>(ReadEnumName(place, part, EnumNames(Enum{})));
}

/// Hands the parts of one record to its fields, in text order.
class PartReader {
public:
    PartReader(Place& place, std::string_view text, char separator, engine::FieldList fields);

    template <class... Parts>
    void operator()(Parts&&... parts) {
        (ReadPart(std::forward<Parts>(parts)), ...);
    }

    /// Under exact rules, parts beyond the layout are an error.
    void Finish() const;

private:
    template <class Part>
    void ReadPart(Part&& part) {
        const std::string_view text = Next(AddressOf(part));
        Step(place_, Label(), [&] { ReadValue(place_, text, std::forward<Part>(part)); });
    }
    template <class Part>
    static const void* AddressOf(const Part& part) {
        if constexpr (requires { part.Field(); }) {
            return part.Field();
        } else {
            return &part;
        }
    }
    std::string_view Next(const void* field);
    std::string Label() const;

    Place& place_;
    std::string_view text_;
    std::vector<std::string_view> parts_;
    engine::FieldList fields_;
    std::size_t next_ = 0;
    std::string_view field_;
};

template <TextRecord T>
void ReadRecord(Place& place, std::string_view text, T& record) {
    const std::string_view outer = std::exchange(place.record, T::kTextName);
    PartReader reader(place, text, T::kPartSeparator, engine::FieldsOf(engine::RefTo(record)));
    record.Layout(reader);
    reader.Finish();
    place.record = outer;
}

/// Writes `separator` between items and keeps it from any name written inside them.
template <class Items, class WriteItem>
void WriteItems(Enclosing& enclosing, const Items& items, char separator, EmptyPart empty, std::string& out,
                std::string_view field, WriteItem writeItem) {
    if (items.empty() && empty == EmptyPart::Refused) {
        enclosing.Fail(std::string(field) + " needs at least one item");
    }
    enclosing.separators.push_back(separator);
    bool first = true;
    for (const auto& item : items) {
        if (!std::exchange(first, false)) out += separator;
        writeItem(item);
    }
    enclosing.separators.pop_back();
}

template <class T>
void WriteValue(Enclosing& enclosing, const T& value, std::string& out, std::string_view field) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        out += std::to_string(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        out += std::to_string(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        CheckName(enclosing, value, field);
        out += value;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value) WriteValue(enclosing, *value, out, field);
    } else {
        static_assert(TextRecord<T>, "This type has no text form");
        WriteRecord(enclosing, value, out);
    }
}

template <class T>
void WriteValue(Enclosing& enclosing, const ListPart<T>& list, std::string& out, std::string_view field) {
    WriteItems(enclosing, list.items, list.separator, list.empty, out, field,
               [&](const T& item) { WriteValue(enclosing, item, out, field); });
}

template <class Key, class Item, class Owner>
void WriteValue(Enclosing& enclosing, const KeyedMapPart<Key, Item, Owner>& map, std::string& out,
                std::string_view field) {
    WriteItems(enclosing, map.map, map.separator, map.empty, out, field, [&](const auto& entry) {
        if (entry.second.*map.key != entry.first) {
            enclosing.Fail(std::string(field) + " holds under the key " +
                           std::to_string(static_cast<std::int64_t>(entry.first)) + " an entry of another key");
        }
        WriteValue(enclosing, entry.second, out, field);
    });
}

void WriteValue(Enclosing& enclosing, const PairMapPart& map, std::string& out, std::string_view field);

inline void WriteValue(Enclosing&, const Narrow32Part& narrow, std::string& out, std::string_view) {
    out += std::to_string(narrow.value);
}

template <class Enum>
void WriteValue(Enclosing&, const NameOrNumberPart<Enum>& named, std::string& out, std::string_view) {
    out += std::to_string(static_cast<std::int64_t>(named.value));
}

/// Writes the fields of one record in text order, with its separator between them.
class PartWriter {
public:
    PartWriter(Enclosing& enclosing, std::string& out, char separator, engine::FieldList fields)
        : enclosing_(enclosing), out_(out), separator_(separator), fields_(std::move(fields)) {}

    template <class... Parts>
    void operator()(const Parts&... parts) {
        (WritePart(parts), ...);
    }

private:
    template <class Part>
    void WritePart(const Part& part) {
        if (!std::exchange(first_, false)) out_ += separator_;
        WriteValue(enclosing_, part, out_, Name(part));
    }
    template <class Part>
    std::string_view Name(const Part& part) const {
        if constexpr (requires { part.Field(); }) {
            return FieldName(fields_, part.Field());
        } else {
            return FieldName(fields_, &part);
        }
    }

    Enclosing& enclosing_;
    std::string& out_;
    char separator_;
    engine::FieldList fields_;
    bool first_ = true;
};

template <TextRecord T>
void WriteRecord(Enclosing& enclosing, const T& record, std::string& out) {
    const std::string_view outer = std::exchange(enclosing.record, T::kTextName);
    if (T::kPartSeparator != 0) enclosing.separators.push_back(T::kPartSeparator);
    // Layout hands out non-constant references because reading shares it; writing changes nothing.
    T& fields = const_cast<T&>(record);
    PartWriter writer(enclosing, out, T::kPartSeparator, engine::FieldsOf(engine::RefTo(fields)));
    fields.Layout(writer);
    if (T::kPartSeparator != 0) enclosing.separators.pop_back();
    enclosing.record = outer;
}

/// Throws RecordTextError when the text is too long to be read.
void CheckSize(std::string_view record, std::string_view text);

}  // namespace detail
}  // namespace record_text

/// Reads a record text. An empty text gives no record: it means "unchanged", which is for the record's owner to
/// apply. Throws RecordTextError for a text that does not fit, and then gives nothing half read.
template <TextRecord T>
std::optional<T> ReadRecordText(std::string_view text, TextRules rules = {}) {
    if (text.empty()) return std::nullopt;
    record_text::detail::CheckSize(T::kTextName, text);
    record_text::detail::Place place{text, T::kTextName, T::kTextName, rules, {}};
    T record{};
    record_text::detail::ReadRecord(place, text, record);
    return record;
}

/// The same for a reply's member, which the reply may lack: absent and empty both give no record.
template <TextRecord T>
std::optional<T> ReadRecordMember(const std::optional<std::string>& text, TextRules rules = {}) {
    if (!text) return std::nullopt;
    return ReadRecordText<T>(std::string_view(*text), rules);
}

/// Writes a record's text, which reads back as the same record. Throws RecordTextError for a record that has no such
/// text: a name holding a separator of its level, an empty list that must have items, a map entry under a wrong key.
template <TextRecord T>
std::string WriteRecordText(const T& record) {
    record_text::detail::Enclosing enclosing{T::kTextName, {}};
    std::string out;
    record_text::detail::WriteRecord(enclosing, record, out);
    return out;
}
