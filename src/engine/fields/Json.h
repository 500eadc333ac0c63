#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/fields/Fields.h"

namespace engine {

/// A text that is not JSON, or JSON that does not fit its fields. The message names the place.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A parsed JSON value. It keeps member order and the digits of numbers, and is cheap to include.
class Json {
public:
    enum class Type { Null, Bool, Number, Text, List, Object };
    using Member = std::pair<std::string, Json>;

    Json() = default;
    Json(bool value);
    Json(int value);
    Json(std::int64_t value);
    Json(float value);
    Json(double value);
    Json(std::string text);
    Json(const char* text);
    static Json List(std::vector<Json> items = {});
    static Json Object(std::vector<Member> members = {});
    static Json Number(std::string digits);

    /// Throws JsonError. Comments are allowed.
    static Json Parse(std::string_view text);
    /// No white space; decimals always carry a decimal point.
    std::string Dump() const;

    Type GetType() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBool() const { return type_ == Type::Bool; }
    bool IsNumber() const { return type_ == Type::Number; }
    bool IsText() const { return type_ == Type::Text; }
    bool IsList() const { return type_ == Type::List; }
    bool IsObject() const { return type_ == Type::Object; }

    // Each of these throws JsonError for a value of another type.
    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    /// A text, or the digits of a number.
    const std::string& AsText() const;
    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    const std::vector<Member>& Members() const;
    std::vector<Member>& Members();

    /// Null when this is no object or has no such member.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    /// A null value when there is no such member.
    const Json& operator[](std::string_view key) const;
    /// Replaces the member or appends it; a null value becomes an object.
    Json& Set(std::string_view key, Json value);
    void Erase(std::string_view key);

private:
    void Expect(Type type) const;
    void DumpTo(std::string& out) const;

    Type type_ = Type::Null;
    std::string text_;
    std::vector<Json> items_;
    std::vector<Member> members_;
};

/// How JSON is read into fields.
struct ReadOptions {
    /// Content is read strictly. Replies are not: they may hold unknown members, and null keeps a field's default.
    bool strict = false;
    /// Gets the first look at every value and answers whether it has read it. Handles can only be read this way.
    std::function<bool(const Json&, ValueRef)> readSpecial;
};

/// Members that the JSON lacks keep their values. Throws JsonError.
void ReadValue(const Json& json, ValueRef value, const ReadOptions& options = {});
void ReadFields(const Json& json, const FieldList& fields, const ReadOptions& options = {});
Json WriteValue(ValueRef value);

template <class T>
T FromJson(std::string_view text, const ReadOptions& options = {}) {
    T value{};
    ReadValue(Json::Parse(text), RefTo(value), options);
    return value;
}

/// One member for each field, in declared order; an empty optional is null.
template <class T>
std::string ToJson(const T& value) {
    return WriteValue(RefTo(value)).Dump();
}

}  // namespace engine
