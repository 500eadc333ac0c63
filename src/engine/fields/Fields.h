#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Declares a type's fields, once, for template loading, cloning, JSON and stored objects. It goes in a public
/// section and may name private members; a trailing underscore is not part of a field's name.
#define ENGINE_FIELDS(...)                                             \
    void ListFields([[maybe_unused]] ::engine::FieldList& fieldList) { \
        __VA_OPT__(fieldList.Add(#__VA_ARGS__, __VA_ARGS__);)          \
    }

/// The same for a type whose base has fields of its own. The base's come first.
#define ENGINE_DERIVED_FIELDS(Base, ...)              \
    void ListFields(::engine::FieldList& fieldList) { \
        Base::ListFields(fieldList);                  \
        fieldList.Add(#__VA_ARGS__, __VA_ARGS__);     \
    }

/// Lets data name the enumerators of an enum that counts up from 0. It goes in the enum's namespace.
#define ENGINE_ENUM_NAMES(Enum, ...)             \
    constexpr std::string_view EnumNames(Enum) { \
        return #__VA_ARGS__;                     \
    }

namespace engine {

class FieldList;
struct TypeInfo;

/// A value of any type that can be a field.
struct ValueRef {
    void* data = nullptr;
    const TypeInfo* type = nullptr;

    template <class T>
    T& As() const {
        return *static_cast<T*>(data);
    }
};

/// What generic code needs to know to read, write and copy a value. Only the members of its kind are set.
struct TypeInfo {
    enum class Kind {
        Bool,
        Integer,
        Float,
        Double,
        Text,
        Floats,     ///< a vector or a colour
        Scalar,     ///< a type with a text form of its own: see TextForm
        Optional,   ///< std::optional or std::shared_ptr
        List,       ///< std::vector
        Map,        ///< any map with text or integer keys
        Record,     ///< a type with declared fields
        Reference,  ///< a handle
    };
    using EntryVisitor = std::function<void(const std::string& key, ValueRef value)>;

    Kind kind;
    void (*copy)(void* to, const void* from) = nullptr;

    // Integer
    std::int64_t (*getInteger)(const void*) = nullptr;
    bool (*setInteger)(void*, std::int64_t) = nullptr;  ///< false when the number does not fit
    std::string_view enumNames;

    // Floats
    int floatCount = 0;

    // Scalar
    std::string (*toText)(const void*) = nullptr;
    bool (*fromText)(void*, std::string_view) = nullptr;
    bool isNumber = false;

    // Optional, List and Map. `add` makes a new element; only a map looks at the key.
    void (*clear)(void*) = nullptr;
    ValueRef (*add)(void*, const std::string& key) = nullptr;
    void (*forEach)(void*, const EntryVisitor&) = nullptr;

    // Record
    void (*listFields)(void*, FieldList&) = nullptr;

    // Reference. Objects are passed as `const engine::Object*`, typed void here so that fields need no scene.
    const std::type_info* target = nullptr;
    bool (*accepts)(const void* object) = nullptr;
    const void* (*getReference)(const void* handle) = nullptr;
    void (*setReference)(void* handle, const void* object) = nullptr;
};

/// A type with declared fields.
template <class T>
concept Record = requires(T value, FieldList& list) {
    value.ListFields(list);
};

/// A type that is written as one text, such as a price or a date. One that also has `static constexpr bool kIsNumber
/// = true` stands in JSON as a bare number with exactly those digits.
template <class T>
concept TextForm = requires(const T value, std::string_view text) {
    { value.ToText() } -> std::same_as<std::string>;
    { T::FromText(text) } -> std::same_as<std::optional<T>>;
};

/// Specialised for types that the rules of DescribeType do not cover.
template <class T>
struct TypeDescriber;

template <class T>
constexpr TypeInfo DescribeType();

template <class T>
inline constexpr TypeInfo kTypeInfo = DescribeType<T>();

template <class T>
ValueRef RefTo(T& value);

/// The declared fields of one value, in declared order.
class FieldList {
public:
    struct Field {
        std::string_view name;
        ValueRef value;
    };

    /// `names` is the comma-separated list of the values' names.
    template <class... T>
    void Add(std::string_view names, T&... values) {
        const ValueRef refs[] = {RefTo(values)...};
        AddAll(names, refs);
    }

    const Field* Find(std::string_view name) const;
    std::size_t size() const { return fields_.size(); }
    const Field& operator[](std::size_t index) const { return fields_[index]; }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

private:
    void AddAll(std::string_view names, std::span<const ValueRef> values);

    std::vector<Field> fields_;
};

FieldList FieldsOf(ValueRef record);

/// Calls `visit` for every handle in a value, however deep it lies in lists and records.
void ForEachReference(ValueRef value, const std::function<void(ValueRef handle)>& visit);

namespace detail {

template <class T>
concept MapLike = requires {
    typename T::mapped_type;
};
template <class T>
concept ListLike = requires(T list) {
    list.emplace_back();
};
template <class T>
concept OptionalLike = requires(T value) {
    value.reset();
    *value;
};

/// Throws std::invalid_argument for a text that is no whole number.
std::int64_t ParseIntegerKey(const std::string& key);

template <class T>
constexpr void DescribeInteger(TypeInfo& info) {
    info.kind = TypeInfo::Kind::Integer;
    info.getInteger = [](const void* value) { return static_cast<std::int64_t>(*static_cast<const T*>(value)); };
    info.setInteger = [](void* value, std::int64_t number) {
        if (static_cast<std::int64_t>(static_cast<T>(number)) != number) return false;
        *static_cast<T*>(value) = static_cast<T>(number);
        return true;
    };
    if constexpr (std::is_enum_v<T> && requires { EnumNames(T{}); }) info.enumNames = EnumNames(T{});
}

template <class T>
constexpr void DescribeScalar(TypeInfo& info) {
    info.kind = TypeInfo::Kind::Scalar;
    info.toText = [](const void* value) { return static_cast<const T*>(value)->ToText(); };
    info.fromText = [](void* value, std::string_view text) {
        std::optional<T> parsed = T::FromText(text);
        if (parsed) *static_cast<T*>(value) = *parsed;
        return parsed.has_value();
    };
    if constexpr (requires { T::kIsNumber; }) info.isNumber = T::kIsNumber;
}

template <class T>
constexpr void DescribeOptional(TypeInfo& info) {
    info.kind = TypeInfo::Kind::Optional;
    info.clear = [](void* value) { static_cast<T*>(value)->reset(); };
    info.add = [](void* value, const std::string&) {
        T& optional = *static_cast<T*>(value);
        if constexpr (requires { typename T::element_type; }) {
            optional = std::make_shared<typename T::element_type>();
        } else {
            optional = typename T::value_type{};
        }
        return RefTo(*optional);
    };
    info.forEach = [](void* value, const TypeInfo::EntryVisitor& visit) {
        if (T& optional = *static_cast<T*>(value)) visit({}, RefTo(*optional));
    };
}

template <class T>
constexpr void DescribeList(TypeInfo& info) {
    info.kind = TypeInfo::Kind::List;
    info.clear = [](void* value) { static_cast<T*>(value)->clear(); };
    info.add = [](void* value, const std::string&) { return RefTo(static_cast<T*>(value)->emplace_back()); };
    info.forEach = [](void* value, const TypeInfo::EntryVisitor& visit) {
        for (auto& element : *static_cast<T*>(value)) visit({}, RefTo(element));
    };
}

template <class T>
constexpr void DescribeMap(TypeInfo& info) {
    using Key = typename T::key_type;
    info.kind = TypeInfo::Kind::Map;
    info.clear = [](void* value) { static_cast<T*>(value)->clear(); };
    info.add = [](void* value, const std::string& key) {
        T& map = *static_cast<T*>(value);
        if constexpr (std::is_same_v<Key, std::string>) {
            return RefTo(map[key]);
        } else {
            return RefTo(map[static_cast<Key>(ParseIntegerKey(key))]);
        }
    };
    info.forEach = [](void* value, const TypeInfo::EntryVisitor& visit) {
        for (auto& [key, element] : *static_cast<T*>(value)) {
            if constexpr (std::is_same_v<Key, std::string>) {
                visit(key, RefTo(element));
            } else {
                visit(std::to_string(static_cast<std::int64_t>(key)), RefTo(element));
            }
        }
    };
}

}  // namespace detail

template <class T>
constexpr TypeInfo DescribeType() {
    using Kind = TypeInfo::Kind;
    TypeInfo info{};
    if constexpr (std::is_copy_assignable_v<T>) {
        info.copy = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    }
    if constexpr (requires { TypeDescriber<T>::Describe(info); }) {
        TypeDescriber<T>::Describe(info);
    } else if constexpr (std::is_same_v<T, bool>) {
        info.kind = Kind::Bool;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        detail::DescribeInteger<T>(info);
    } else if constexpr (std::is_same_v<T, float>) {
        info.kind = Kind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        info.kind = Kind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        info.kind = Kind::Text;
    } else if constexpr (TextForm<T>) {
        detail::DescribeScalar<T>(info);
    } else if constexpr (Record<T>) {
        info.kind = Kind::Record;
        info.listFields = [](void* value, FieldList& list) { static_cast<T*>(value)->ListFields(list); };
    } else if constexpr (detail::MapLike<T>) {
        detail::DescribeMap<T>(info);
    } else if constexpr (detail::ListLike<T>) {
        detail::DescribeList<T>(info);
    } else {
        static_assert(detail::OptionalLike<T>, "This type cannot be a field");
        detail::DescribeOptional<T>(info);
    }
    return info;
}

template <class T>
ValueRef RefTo(T& value) {
    using Plain = std::remove_const_t<T>;
    return {const_cast<Plain*>(&value), &kTypeInfo<Plain>};
}

}  // namespace engine
