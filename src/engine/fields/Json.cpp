#include "engine/fields/Json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr std::size_t kMaxDepth = 128;

template <class Real>
std::string DigitsOf(Real value) {
    if (!std::isfinite(value)) return "0.0";
    std::string digits = fmt::format("{}", value);
    if (digits.find_first_of(".e") == std::string::npos) digits += ".0";
    return digits;
}

std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// Builds a Json from the parser's events, which still carry the digits of each number.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Put({}); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(Json::Number(std::to_string(value))); }
    bool number_float(number_float_t, const string_t& digits) override { return Put(Json::Number(digits)); }
    bool string(string_t& text) override { return Put(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool start_array(std::size_t) override { return Open(Json::List()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        open_.back().Members().emplace_back(std::move(name), Json());
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        const std::string_view message = error.what();
        throw JsonError(std::string(message.substr(message.find("] ") + 2)));
    }

    Json result;

private:
    bool Open(Json container) {
        if (open_.size() == kMaxDepth) throw JsonError("nested too deeply");
        open_.push_back(std::move(container));
        return true;
    }

    bool Close() {
        Json container = std::move(open_.back());
        open_.pop_back();
        return Put(std::move(container));
    }

    bool Put(Json value) {
        if (open_.empty()) {
            result = std::move(value);
        } else if (open_.back().IsList()) {
            open_.back().Items().push_back(std::move(value));
        } else {
            open_.back().Members().back().second = std::move(value);
        }
        return true;
    }

    std::vector<Json> open_;
};

}  // namespace

Json::Json(bool value) : type_(Type::Bool), text_(value ? "true" : "false") {}
Json::Json(int value) : Json(static_cast<std::int64_t>(value)) {}
Json::Json(std::int64_t value) : type_(Type::Number), text_(std::to_string(value)) {}
Json::Json(float value) : type_(Type::Number), text_(DigitsOf(value)) {}
Json::Json(double value) : type_(Type::Number), text_(DigitsOf(value)) {}
Json::Json(std::string text) : type_(Type::Text), text_(std::move(text)) {}
Json::Json(const char* text) : Json(std::string(text)) {}

Json Json::List(std::vector<Json> items) {
    Json json;
    json.type_ = Type::List;
    json.items_ = std::move(items);
    return json;
}

Json Json::Object(std::vector<Member> members) {
    Json json;
    json.type_ = Type::Object;
    json.members_ = std::move(members);
    return json;
}

Json Json::Number(std::string digits) {
    Json json(std::move(digits));
    json.type_ = Type::Number;
    return json;
}

Json Json::Parse(std::string_view text) {
    Builder builder;
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, true);
    return std::move(builder.result);
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

void Json::DumpTo(std::string& out) const {
    const char* separator = "";
    switch (type_) {
        case Type::Null:
            out += "null";
            break;
        case Type::Bool:
        case Type::Number:
            out += text_;
            break;
        case Type::Text:
            out += Quoted(text_);
            break;
        case Type::List:
            out += '[';
            for (const Json& item : items_) {
                out += std::exchange(separator, ",");
                item.DumpTo(out);
            }
            out += ']';
            break;
        case Type::Object:
            out += '{';
            for (const auto& [key, value] : members_) {
                out += std::exchange(separator, ",") + Quoted(key) + ':';
                value.DumpTo(out);
            }
            out += '}';
            break;
    }
}

void Json::Expect(Type type) const {
    static constexpr const char* kNames[] = {"null", "true or false", "a number", "a text", "a list", "an object"};
    if (type_ == type) return;
    throw JsonError(
        fmt::format("expected {}, found {}", kNames[static_cast<int>(type)], kNames[static_cast<int>(type_)]));
}

bool Json::AsBool() const {
    Expect(Type::Bool);
    return text_ == "true";
}

std::int64_t Json::AsInteger() const {
    Expect(Type::Number);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), number);
    const std::string_view rest(end);
    const bool whole = rest.empty() || (rest[0] == '.' && rest.find_first_not_of('0', 1) == std::string_view::npos);
    if (error != std::errc{} || !whole) throw JsonError("expected a whole number, found " + text_);
    return number;
}

double Json::AsDouble() const {
    Expect(Type::Number);
    double number = 0;
    std::from_chars(text_.data(), text_.data() + text_.size(), number);
    return number;
}

const std::string& Json::AsText() const {
    if (!IsNumber()) Expect(Type::Text);
    return text_;
}

const std::vector<Json>& Json::Items() const {
    Expect(Type::List);
    return items_;
}

std::vector<Json>& Json::Items() {
    Expect(Type::List);
    return items_;
}

const std::vector<Json::Member>& Json::Members() const {
    Expect(Type::Object);
    return members_;
}

std::vector<Json::Member>& Json::Members() {
    Expect(Type::Object);
    return members_;
}

const Json* Json::Find(std::string_view key) const {
    for (const auto& [name, value] : members_) {
        if (name == key) return &value;
    }
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::operator[](std::string_view key) const {
    static const Json kNull;
    const Json* member = Find(key);
    return member ? *member : kNull;
}

Json& Json::Set(std::string_view key, Json value) {
    if (IsNull()) type_ = Type::Object;
    if (Json* member = Find(key)) return *member = std::move(value);
    return Members().emplace_back(key, std::move(value)).second;
}

void Json::Erase(std::string_view key) {
    std::erase_if(members_, [key](const Member& member) { return member.first == key; });
}

}  // namespace engine
