/*
 * Turns C++ values into graphs of named platform objects and fills C++ values back from such
 * graphs, working through the engine's type descriptions instead of code written for each class.
 * Registration fills two tables shared by the whole process, one naming record classes and one
 * giving the key and value types of maps, so a type has to be registered before it is used.
 * Writing runs from ToGraph through MemberGraph, which picks a builder by kind and is entered
 * again for nested values; reading runs from FromGraph through Fill in the same way. Both
 * directions derive class names with the same helpers, so the name that is written is the name
 * demanded on reading.
 */
#include "storage/StoredClasses.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

namespace Kvt {
namespace {

using engine::TypeInfo;
using engine::ValueRef;
using Nrbf::BinaryType;
using Nrbf::PrimitiveType;
using Nrbf::TypeRef;
using Kind = TypeInfo::Kind;

constexpr const char* kListClass = "System.Collections.Generic.List`1";
constexpr const char* kListItems = "_items";
constexpr const char* kListSize = "_size";
constexpr const char* kListVersion = "_version";
constexpr const char* kBoxedValue = "m_value";
// Stored objects hold nothing deeper than this; deeper graphs are damage.
constexpr int kMaxDepth = 32;

struct ClassName {
    std::string className;
    std::string library;
};

// Being a local static, the table is built at the first call, so registrations made during static
// initialisation find it ready. The key is the address of a type description, not its content.
// Nothing locks the table, so registering must be over before other threads store or load.
std::map<const TypeInfo*, ClassName>& Registry() {
    static std::map<const TypeInfo*, ClassName> registry;
    return registry;
}

/// The key and value types of a registered map.
struct MapTypes {
    const TypeInfo* key;
    const TypeInfo* value;
};

std::map<const TypeInfo*, MapTypes>& Maps() {
    static std::map<const TypeInfo*, MapTypes> maps;
    return maps;
}

constexpr const char* kDictionaryClass = "System.Collections.Generic.Dictionary`2";
constexpr const char* kPairClass = "System.Collections.Generic.KeyValuePair`2";
constexpr const char* kComparerClass = "System.Collections.Generic.GenericEqualityComparer`1";
constexpr const char* kDictionaryVersion = "Version";
constexpr const char* kDictionaryComparer = "Comparer";
constexpr const char* kDictionaryHashSize = "HashSize";
constexpr const char* kDictionaryPairs = "KeyValuePairs";
constexpr const char* kPairKey = "key";
constexpr const char* kPairValue = "value";

// The bucket counts that the platform's dictionary grows through, so that a stored dictionary says what one built
// by adding its entries would say.
constexpr int kBucketPrimes[] = {3,     7,     11,    17,    23,    29,    37,    47,    59,     71,
                                 89,    107,   131,   163,   197,   239,   293,   353,   431,    521,
                                 631,   761,   919,   1103,  1327,  1597,  1931,  2333,  2801,   3371,
                                 4049,  4861,  5839,  7013,  8419,  10103, 12143, 14591, 17519,  21023,
                                 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363};

// The search relies on the list being in ascending order: the first entry that is not below
// `least` is also the smallest, so 14 gives 17. Past the last entry it throws instead of inventing
// a count.
int BucketPrime(int least) {
    for (int prime : kBucketPrimes) {
        if (prime >= least) return prime;
    }
    throw std::invalid_argument("the map is too large to store");
}

// Replays the growth from 3 buckets, asking for at least double whenever the entries outnumber the
// buckets. Three entries keep 3, four give 7, and eight go through 3 and 7 to 17, passing over 11
// although it would hold them. An empty map has no buckets and reports 0. The last step reached is
// 75431; with more entries the next request is for 150862, which is beyond the list and throws.
std::int32_t HashSize(std::size_t count) {
    if (count == 0) return 0;
    int buckets = BucketPrime(0);
    while (static_cast<std::size_t>(buckets) < count) buckets = BucketPrime(2 * buckets);
    return buckets;
}

/// How a C++ type appears in streams: as a member, as an array element, and by its assembly-qualified name.
struct StreamType {
    // `member` types a whole array of this type when it is a field, `element` types a single item:
    // for an int32 they are PrimitiveArray and Primitive. `qualifiedName` is the text that goes
    // between the brackets of a generic class name.
    TypeRef member;
    TypeRef element;
    std::string qualifiedName;
};

struct PrimitiveName {
    const TypeInfo* type;
    PrimitiveType primitive;
    const char* name;
};

// Rows are found by comparing addresses, so a C++ type without a row is not treated as a
// primitive. A new row also needs its case in Scalar and FillScalar, and in KeyGraph and KeyText
// if it is to serve as a map key.
const PrimitiveName kPrimitives[] = {
    {&engine::kTypeInfo<bool>, PrimitiveType::Boolean, "System.Boolean"},
    {&engine::kTypeInfo<std::uint8_t>, PrimitiveType::Byte, "System.Byte"},
    {&engine::kTypeInfo<std::int16_t>, PrimitiveType::Int16, "System.Int16"},
    {&engine::kTypeInfo<std::int32_t>, PrimitiveType::Int32, "System.Int32"},
    {&engine::kTypeInfo<std::int64_t>, PrimitiveType::Int64, "System.Int64"},
    {&engine::kTypeInfo<float>, PrimitiveType::Single, "System.Single"},
    {&engine::kTypeInfo<double>, PrimitiveType::Double, "System.Double"},
};

std::string Qualified(const std::string& name, const std::string& library) {
    return fmt::format("{}, {}", name, library);
}

// The outer brackets hold the argument list and the inner ones a single argument, so that the
// comma before the library name is not read as a separator. ObjectNamed and Accepts compare the
// whole text, so any change in spacing or brackets makes stored lists unreadable.
std::string ListName(const std::string& elementQualifiedName) {
    return fmt::format("{}[[{}]]", kListClass, elementQualifiedName);
}

const PrimitiveName* FindPrimitive(const TypeInfo* type) {
    for (const PrimitiveName& primitive : kPrimitives) {
        if (primitive.type == type) return &primitive;
    }
    return nullptr;
}

// Serves list elements as well as map keys and values. A record must be registered, because its
// stream name comes from the table alone. Lists, maps and optionals reach the throw at the end, so
// a list of lists cannot be stored directly, while a list of records that each hold a list can.
StreamType DescribeElement(const TypeInfo* type) {
    if (const PrimitiveName* primitive = FindPrimitive(type)) {
        return {TypeRef{.binary = BinaryType::PrimitiveArray, .primitive = primitive->primitive},
                TypeRef{.binary = BinaryType::Primitive, .primitive = primitive->primitive},
                Qualified(primitive->name, Nrbf::kSystemLibrary)};
    }
    if (type->kind == Kind::Text) {
        return {TypeRef{.binary = BinaryType::StringArray}, TypeRef{.binary = BinaryType::String},
                Qualified("System.String", Nrbf::kSystemLibrary)};
    }
    auto registered = Registry().find(type);
    if (type->kind == Kind::Record && registered != Registry().end()) {
        const ClassName& name = registered->second;
        return {TypeRef{.binary = BinaryType::Class, .className = name.className + "[]", .library = name.library},
                TypeRef{.binary = BinaryType::Class, .className = name.className, .library = name.library},
                Qualified(name.className, name.library)};
    }
    throw std::invalid_argument("a list holds elements of a kind that stored objects cannot hold");
}

const ClassName& RegisteredName(const TypeInfo* type) {
    auto registered = Registry().find(type);
    if (registered == Registry().end()) throw std::invalid_argument("the class is not registered for storing");
    return registered->second;
}

// Works for optionals too. The type is taken from an element that is present; when there is none,
// one is added, its type noted and the container cleared, so it ends empty as it began. The data
// must therefore be writable even when it is only being stored.
const TypeInfo* ElementType(ValueRef list) {
    const TypeInfo* element = nullptr;
    list.type->forEach(list.data, [&](const std::string&, ValueRef value) { element = value.type; });
    if (element == nullptr) {
        element = list.type->add(list.data, {}).type;
        list.type->clear(list.data);
    }
    return element;
}

Nrbf::Value Scalar(ValueRef value);

constexpr const char* kNullableClass = "System.Nullable`1";

/// The class name of the platform's nullable form of a number or boolean; other kinds are not stored as nullable.
std::string NullableName(const TypeInfo* inner) {
    const PrimitiveName* primitive = FindPrimitive(inner);
    if (primitive == nullptr) throw std::invalid_argument("only numbers and booleans are stored as optional fields");
    return fmt::format("{}[[{}]]", kNullableClass, Qualified(primitive->name, Nrbf::kSystemLibrary));
}
Nrbf::Value RecordGraph(ValueRef record, int depth);
Nrbf::Value ListGraph(ValueRef list, int depth);
Nrbf::Value MapGraph(ValueRef map, int depth);

/// The class names of a registered map's dictionary, its entries and its comparer.
struct DictionaryNames {
    StreamType key;
    StreamType value;
    std::string dictionary;
    std::string pair;
    std::string comparer;
};

DictionaryNames NamesOf(const MapTypes& types) {
    DictionaryNames names{DescribeElement(types.key), DescribeElement(types.value), {}, {}, {}};
    // Arrays and classes are turned away as keys here. Booleans and floating-point numbers pass
    // this test and are refused by KeyGraph once an entry is written.
    if (names.key.element.binary != BinaryType::Primitive && names.key.element.binary != BinaryType::String) {
        throw std::invalid_argument("a map's keys must be numbers or texts");
    }
    const std::string arguments = fmt::format("[[{}],[{}]]", names.key.qualifiedName, names.value.qualifiedName);
    names.dictionary = kDictionaryClass + arguments;
    names.pair = kPairClass + arguments;
    names.comparer = fmt::format("{}[[{}]]", kComparerClass, names.key.qualifiedName);
    return names;
}

const MapTypes& RegisteredMap(const TypeInfo* type) {
    auto registered = Maps().find(type);
    if (registered == Maps().end()) throw std::invalid_argument("the map is not registered for storing");
    return registered->second;
}

// Returns the declared stream type beside the value, because a member of an object needs both.
// Primitives are looked up before the kind is examined, so the switch sees only what has no row in
// the primitive table.
std::pair<TypeRef, Nrbf::Value> MemberGraph(ValueRef value, int depth) {
    // The outermost value has depth 0 and each field, element or map value adds one, so depth 32
    // is accepted and 33 throws. Fill counts in the same way against the same limit, so a graph
    // that could be written is not refused for its depth on reading.
    if (depth > kMaxDepth) throw std::invalid_argument("the object nests too deep");
    if (const PrimitiveName* primitive = FindPrimitive(value.type)) {
        return {TypeRef{.binary = BinaryType::Primitive, .primitive = primitive->primitive}, Scalar(value)};
    }
    switch (value.type->kind) {
        case Kind::Text:
            return {TypeRef{.binary = BinaryType::String}, value.As<std::string>()};
        case Kind::Record: {
            const ClassName& name = RegisteredName(value.type);
            return {TypeRef{.binary = BinaryType::Class, .className = name.className, .library = name.library},
                    RecordGraph(value, depth)};
        }
        case Kind::List: {
            const std::string name = ListName(DescribeElement(ElementType(value)).qualifiedName);
            return {TypeRef{.binary = BinaryType::SystemClass, .className = name}, ListGraph(value, depth)};
        }
        case Kind::Map: {
            const DictionaryNames names = NamesOf(RegisteredMap(value.type));
            return {TypeRef{.binary = BinaryType::SystemClass, .className = names.dictionary}, MapGraph(value, depth)};
        }
        case Kind::Optional: {
            // The platform's nullable number or boolean: null, or the value with its primitive type beside it.
            const std::string name = NullableName(ElementType(value));
            // Stays null unless the optional holds something, since the visit below then finds
            // nothing to call back for. NullableName has by now refused any inner type that is not
            // a primitive, which Scalar depends on.
            Nrbf::Value held = Nrbf::Null{};
            value.type->forEach(value.data, [&](const std::string&, ValueRef present) { held = Scalar(present); });
            return {TypeRef{.binary = BinaryType::SystemClass, .className = name}, std::move(held)};
        }
        default:
            throw std::invalid_argument("a field has a kind that stored objects cannot hold");
    }
}

TypeRef Primitive32() {
    return TypeRef{.binary = BinaryType::Primitive, .primitive = PrimitiveType::Int32};
}

// Maps hand out their keys as text whatever the key type is, so a numeric key is parsed back and
// given the width its pair declares: "42" becomes an Int32 in a map keyed by std::int32_t and an
// Int64 in one keyed by std::int64_t.
Nrbf::Value KeyGraph(const std::string& key, const StreamType& type) {
    if (type.element.binary == BinaryType::String) return key;
    const std::int64_t number = engine::detail::ParseIntegerKey(key);
    switch (type.element.primitive) {
        case PrimitiveType::Int32:
            return static_cast<std::int32_t>(number);
        case PrimitiveType::Int64:
            return number;
        case PrimitiveType::Int16:
            return static_cast<std::int16_t>(number);
        case PrimitiveType::Byte:
            return static_cast<std::uint8_t>(number);
        default:
            throw std::invalid_argument("a map's keys must be whole numbers or texts");
    }
}

// A map is stored as the platform's dictionary: its version, comparer, bucket count and, when it has buckets, its
// entries as an array of key-value pairs in the map's order.
Nrbf::Value MapGraph(ValueRef map, int depth) {
    const DictionaryNames names = NamesOf(RegisteredMap(map.type));
    auto pairs = std::make_shared<Nrbf::Array>(
        Nrbf::Array{TypeRef{.binary = BinaryType::SystemClass, .className = names.pair}, {}});
    map.type->forEach(map.data, [&](const std::string& key, ValueRef value) {
        auto pair = std::make_shared<Nrbf::Object>(Nrbf::Object{names.pair, {}, {}, true});
        pair->members.push_back({kPairKey, names.key.element, KeyGraph(key, names.key)});
        auto [type, graph] = MemberGraph(value, depth + 1);
        pair->members.push_back({kPairValue, type, std::move(graph)});
        pairs->elements.push_back(pair);
    });
    const auto count = static_cast<std::int32_t>(pairs->elements.size());
    auto dictionary = std::make_shared<Nrbf::Object>(Nrbf::Object{names.dictionary, {}, {}});
    // The version equals the number of entries, as if each had been added once to a new
    // dictionary.
    dictionary->members.push_back({kDictionaryVersion, Primitive32(), count});
    dictionary->members.push_back({kDictionaryComparer,
                                   TypeRef{.binary = BinaryType::SystemClass, .className = names.comparer},
                                   std::make_shared<Nrbf::Object>(Nrbf::Object{names.comparer, {}, {}})});
    dictionary->members.push_back({kDictionaryHashSize, Primitive32(), HashSize(pairs->elements.size())});
    // An empty map leaves this member out altogether. FillMap reads its absence as an empty map,
    // but refuses a member that is present and is not an array.
    if (count > 0) {
        dictionary->members.push_back(
            {kDictionaryPairs, TypeRef{.binary = BinaryType::SystemClass, .className = names.pair + "[]"}, pairs});
    }
    return dictionary;
}

// The lookup result is used without a test, so callers must already know that the type is a
// primitive. Each case yields the exact C++ type of the field, which Take later asks for without
// converting.
Nrbf::Value Scalar(ValueRef value) {
    switch (FindPrimitive(value.type)->primitive) {
        case PrimitiveType::Boolean:
            return value.As<bool>();
        case PrimitiveType::Byte:
            return value.As<std::uint8_t>();
        case PrimitiveType::Int16:
            return value.As<std::int16_t>();
        case PrimitiveType::Int32:
            return value.As<std::int32_t>();
        case PrimitiveType::Int64:
            return value.As<std::int64_t>();
        case PrimitiveType::Single:
            return value.As<float>();
        case PrimitiveType::Double:
            return value.As<double>();
    }
    throw std::invalid_argument("unknown primitive");
}

Nrbf::Value RecordGraph(ValueRef record, int depth) {
    const ClassName& name = RegisteredName(record.type);
    auto object = std::make_shared<Nrbf::Object>(Nrbf::Object{name.className, name.library, {}});
    // Members are stored under their C++ field names, which makes those names part of the stored
    // format: after a field is renamed, MemberValue no longer finds it in streams written before.
    for (const engine::FieldList::Field& field : engine::FieldsOf(record)) {
        auto [type, value] = MemberGraph(field.value, depth + 1);
        object->members.push_back({std::string(field.name), std::move(type), std::move(value)});
    }
    return object;
}

// A list is stored as the platform's growable list: its items (exactly as many as it holds), count and version.
Nrbf::Value ListGraph(ValueRef list, int depth) {
    const StreamType element = DescribeElement(ElementType(list));
    auto items = std::make_shared<Nrbf::Array>(Nrbf::Array{element.element, {}});
    list.type->forEach(list.data, [&](const std::string&, ValueRef value) {
        // Only the value is kept, since the array declares one element type for all its items.
        items->elements.push_back(MemberGraph(value, depth + 1).second);
    });
    auto object = std::make_shared<Nrbf::Object>(Nrbf::Object{ListName(element.qualifiedName), {}, {}});
    object->members.push_back({kListItems, element.member, items});
    object->members.push_back({kListSize, TypeRef{.binary = BinaryType::Primitive, .primitive = PrimitiveType::Int32},
                               static_cast<std::int32_t>(items->elements.size())});
    object->members.push_back(
        {kListVersion, TypeRef{.binary = BinaryType::Primitive, .primitive = PrimitiveType::Int32}, std::int32_t{0}});
    return object;
}

// Data that does not fit is reported as std::runtime_error. The helpers shared with writing throw
// std::invalid_argument instead when a C++ type is not registered or cannot be stored.
[[noreturn]] void Mismatch(const std::string& why) {
    throw std::runtime_error("the stored object does not fit: " + why);
}

// A null or a value that is not an object is refused, so a missing record is not taken for a
// default one. Only the class name is compared; for records Fill checks the library as well. The
// reference points into the graph and is valid only while the graph keeps the object alive.
const Nrbf::Object& ObjectNamed(const Nrbf::Value& graph, const std::string& className) {
    const auto* object = std::get_if<Nrbf::ObjectPtr>(&graph);
    if (object == nullptr || !*object) Mismatch("an object of class " + className + " is missing");
    if ((*object)->className != className) Mismatch("found " + (*object)->className + " for " + className);
    return **object;
}

// Looks members up by name, so their order in the stream does not matter and additional ones do no
// harm. The first match wins, and a missing member throws instead of giving a default.
const Nrbf::Value& MemberValue(const Nrbf::Object& object, std::string_view name) {
    for (const Nrbf::Member& member : object.members) {
        if (member.name == name) return member.value;
    }
    Mismatch(object.className + " lacks the member " + std::string(name));
}

// The graph must hold exactly T. Numbers are not widened: an int32 of 5 does not fill an
// std::int64_t field, although the value would fit.
template <class T>
void Take(const Nrbf::Value& graph, ValueRef target) {
    const auto* value = std::get_if<T>(&graph);
    if (value == nullptr) Mismatch("a member has another type");
    target.As<T>() = *value;
}

void Fill(const Nrbf::Value& graph, ValueRef target, int depth);
void FillMap(const Nrbf::Value& graph, ValueRef target, int depth);

void FillScalar(const Nrbf::Value& graph, ValueRef target) {
    switch (FindPrimitive(target.type)->primitive) {
        case PrimitiveType::Boolean:
            return Take<bool>(graph, target);
        case PrimitiveType::Byte:
            return Take<std::uint8_t>(graph, target);
        case PrimitiveType::Int16:
            return Take<std::int16_t>(graph, target);
        case PrimitiveType::Int32:
            return Take<std::int32_t>(graph, target);
        case PrimitiveType::Int64:
            return Take<std::int64_t>(graph, target);
        case PrimitiveType::Single:
            return Take<float>(graph, target);
        case PrimitiveType::Double:
            return Take<double>(graph, target);
    }
}

void FillList(const Nrbf::Value& graph, ValueRef target, int depth) {
    const std::string name = ListName(DescribeElement(ElementType(target)).qualifiedName);
    const Nrbf::Object& list = ObjectNamed(graph, name);
    const auto* items = std::get_if<Nrbf::ArrayPtr>(&MemberValue(list, kListItems));
    const auto* size = std::get_if<std::int32_t>(&MemberValue(list, kListSize));
    if (items == nullptr || !*items || size == nullptr) Mismatch("a list lacks its items");
    // The platform's list may keep more slots than it has items. With an array of 4 and a count of
    // 3, the first three are read and the fourth is ignored; a count of 5 would reach past the
    // array and is refused.
    if (*size < 0 || static_cast<std::size_t>(*size) > (*items)->elements.size()) Mismatch("a list's count is wrong");
    // Clearing waits until the list's own shape has been checked, so a list refused up to here
    // leaves the target's elements in place. A failure in a later element leaves the target partly
    // filled.
    target.type->clear(target.data);
    for (std::int32_t i = 0; i < *size; ++i) Fill((*items)->elements[i], target.type->add(target.data, {}), depth + 1);
}

// The counterpart of KeyGraph: the target map takes its keys as text, so an Int32 key of 42
// becomes "42" and the map turns it into its own key type.
std::string KeyText(const Nrbf::Value& key) {
    if (auto* text = std::get_if<std::string>(&key)) return *text;
    if (auto* number = std::get_if<std::int32_t>(&key)) return std::to_string(*number);
    if (auto* number = std::get_if<std::int64_t>(&key)) return std::to_string(*number);
    if (auto* number = std::get_if<std::int16_t>(&key)) return std::to_string(*number);
    if (auto* number = std::get_if<std::uint8_t>(&key)) return std::to_string(*number);
    Mismatch("a map's key has another type");
}

void FillMap(const Nrbf::Value& graph, ValueRef target, int depth) {
    const DictionaryNames names = NamesOf(RegisteredMap(target.type));
    const Nrbf::Object& dictionary = ObjectNamed(graph, names.dictionary);
    // Cleared before the entries are looked for, because a dictionary without that member returns
    // early and must leave an empty map, not the old entries. The stored version, comparer and
    // bucket count are not read.
    target.type->clear(target.data);
    const auto has = [&](std::string_view name) {
        return std::any_of(dictionary.members.begin(), dictionary.members.end(),
                           [name](const Nrbf::Member& member) { return member.name == name; });
    };
    if (!has(kDictionaryPairs)) return;
    const auto* pairs = std::get_if<Nrbf::ArrayPtr>(&MemberValue(dictionary, kDictionaryPairs));
    if (pairs == nullptr || !*pairs) Mismatch("a dictionary lacks its entries");
    for (const Nrbf::Value& element : (*pairs)->elements) {
        const Nrbf::Object& pair = ObjectNamed(element, names.pair);
        const std::string key = KeyText(MemberValue(pair, kPairKey));
        // A key that the map cannot take arrives as std::invalid_argument and is turned into the
        // std::runtime_error used for other unfitting data. The nested Fill is inside the same
        // try; a Mismatch raised there is a std::runtime_error and passes through unchanged.
        try {
            Fill(MemberValue(pair, kPairValue), target.type->add(target.data, key), depth + 1);
        } catch (const std::invalid_argument&) {
            Mismatch("a map's key does not fit its type");
        }
    }
}

void FillOptional(const Nrbf::Value& graph, ValueRef target) {
    const TypeInfo* inner = ElementType(target);
    // The lookups further down use the primitive's row without testing it, so this check has to
    // come first.
    if (FindPrimitive(inner) == nullptr) Mismatch("an optional field holds no number or boolean");
    // Must precede the null test: a stored null means no value, and without the clearing an
    // earlier value would survive it.
    target.type->clear(target.data);
    if (std::holds_alternative<Nrbf::Null>(graph)) return;
    // The value arrives with its type, or, from other writers, boxed as the primitive's class.
    if (std::holds_alternative<Nrbf::ObjectPtr>(graph)) {
        const Nrbf::Object& object = ObjectNamed(graph, FindPrimitive(inner)->name);
        return FillScalar(MemberValue(object, kBoxedValue), target.type->add(target.data, {}));
    }
    FillScalar(graph, target.type->add(target.data, {}));
}

// The mirror of MemberGraph: the target's type, not the stream, decides which shape is expected,
// and the graph has to match it. Objects are filled in place, so when a nested part throws,
// whatever was filled before it keeps its new content.
void Fill(const Nrbf::Value& graph, ValueRef target, int depth) {
    if (depth > kMaxDepth) Mismatch("it nests too deep");
    if (FindPrimitive(target.type)) return FillScalar(graph, target);
    switch (target.type->kind) {
        case Kind::Optional:
            return FillOptional(graph, target);
        case Kind::Text:
            // A null text keeps the field as it was: absent text is not empty text.
            if (std::holds_alternative<Nrbf::Null>(graph)) return;
            return Take<std::string>(graph, target);
        case Kind::Record: {
            const ClassName& name = RegisteredName(target.type);
            const Nrbf::Object& object = ObjectNamed(graph, name.className);
            if (object.library != name.library) Mismatch(name.className + " comes from another library");
            // The target's fields lead the walk. Each must be present in the stream, while stream
            // members without a field are passed over. Adding a field to a record therefore makes
            // streams written without it fail to load, whereas removing one does not.
            for (const engine::FieldList::Field& field : engine::FieldsOf(target)) {
                Fill(MemberValue(object, field.name), field.value, depth + 1);
            }
            return;
        }
        case Kind::List:
            return FillList(graph, target, depth);
        case Kind::Map:
            return FillMap(graph, target, depth);
        default:
            Mismatch("a field has a kind that stored objects cannot hold");
    }
}

}  // namespace

// Registering the same type again replaces its earlier name.
void StoredClasses::Add(const TypeInfo* type, const std::string& className, const std::string& library) {
    Registry()[type] = {className, library};
}

// Only the types are noted here. The dictionary's names are worked out at each use, so a record
// that serves as the map's value may be registered after the map, as long as both are done before
// storing or loading.
void StoredClasses::AddMap(const TypeInfo* map, const TypeInfo* key, const TypeInfo* value) {
    Maps()[map] = {key, value};
}

bool StoredClasses::IsRegistered(const TypeInfo* type) {
    return Registry().contains(type) || Maps().contains(type);
}

// Compares the name with those that the writing side would produce from the current tables. While
// primitives and records are checked, their qualified names are gathered in `elements`, from which
// the permitted list names are then built.
bool StoredClasses::Accepts(const std::string& className, const std::string& library) {
    std::vector<std::string> elements = {Qualified("System.String", Nrbf::kSystemLibrary)};
    for (const PrimitiveName& primitive : kPrimitives) {
        if (library == Nrbf::kSystemLibrary && className == primitive.name) return true;
        elements.push_back(Qualified(primitive.name, Nrbf::kSystemLibrary));
    }
    for (const auto& [type, name] : Registry()) {
        // Class name and library must both match, so a registered name that arrives with a
        // different library is not accepted.
        if (name.className == className && name.library == library) return true;
        elements.push_back(Qualified(name.className, name.library));
    }
    // Lists, dictionaries, pairs and comparers are the platform's own classes and are known here
    // only under its system library.
    if (library != Nrbf::kSystemLibrary) return false;
    for (const std::string& element : elements) {
        if (className == ListName(element)) return true;
    }
    for (const auto& [type, map] : Maps()) {
        // NamesOf throws for a map whose key or value type cannot be described, for example a
        // record value that is not registered yet. Such a map is skipped, so that it does not stop
        // the check of the others.
        try {
            const DictionaryNames names = NamesOf(map);
            if (className == names.dictionary || className == names.pair || className == names.comparer) return true;
        } catch (const std::invalid_argument&) {
        }
    }
    return false;
}

// The outermost value has to be an object. An std::int32_t of 42 therefore becomes an object of
// class System.Int32 whose single member `m_value` holds 42, while the same number inside a record
// is stored as a bare primitive.
Nrbf::Value StoredClasses::ToGraph(ValueRef value) {
    if (const PrimitiveName* primitive = FindPrimitive(value.type)) {
        // A number or boolean on its own is stored boxed, as the platform's class of that primitive.
        auto boxed = std::make_shared<Nrbf::Object>(Nrbf::Object{primitive->name, {}, {}});
        boxed->members.push_back(
            {kBoxedValue, TypeRef{.binary = BinaryType::Primitive, .primitive = primitive->primitive}, Scalar(value)});
        return boxed;
    }
    // Texts and optionals can be stored as fields but not on their own, so they are refused before
    // MemberGraph, which would accept them.
    if (value.type->kind != Kind::Record && value.type->kind != Kind::List && value.type->kind != Kind::Map) {
        throw std::invalid_argument("only records, lists, maps, numbers and booleans are stored as objects");
    }
    // The declared type is dropped, because the outermost object is not a member of anything.
    return MemberGraph(value, 0).second;
}

void StoredClasses::FromGraph(const Nrbf::Value& graph, ValueRef target) {
    // Undoes the boxing done by ToGraph: the object must carry the class name of the target's own
    // primitive, so a stored System.Int64 does not load into an std::int32_t.
    if (const PrimitiveName* primitive = FindPrimitive(target.type)) {
        return Fill(MemberValue(ObjectNamed(graph, primitive->name), kBoxedValue), target, 0);
    }
    Fill(graph, target, 0);
}

}  // namespace Kvt
