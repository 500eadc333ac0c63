#include <algorithm>

#include "engine/fields/Json.h"

namespace engine {
namespace {

using Kind = TypeInfo::Kind;

std::int64_t EnumValue(std::string_view names, const std::string& wanted) {
    std::string_view rest = names;
    for (std::int64_t value = 0; !rest.empty(); ++value) {
        rest.remove_prefix(rest.find_first_not_of(", "));
        const std::string_view name = rest.substr(0, rest.find(','));
        if (name == wanted) return value;
        rest.remove_prefix(name.size());
    }
    throw JsonError("'" + wanted + "' is not one of " + std::string(names));
}

void ReadInteger(const Json& json, ValueRef value, const ReadOptions& options) {
    std::int64_t number = 0;
    if (json.IsText() && !value.type->enumNames.empty()) {
        number = EnumValue(value.type->enumNames, json.AsText());
    } else if (json.IsText() && !options.strict) {
        number = Json::Number(json.AsText()).AsInteger();
    } else {
        number = json.AsInteger();
    }
    if (!value.type->setInteger(value.data, number)) throw JsonError(std::to_string(number) + " is out of range");
}

/// "#rrggbb" or "#rrggbbaa".
void ReadHexColour(const std::string& text, std::span<float> channels) {
    const bool valid = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                       text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!valid || channels.size() < 3) throw JsonError("'" + text + "' is not a colour");
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const std::size_t at = 1 + 2 * i;
        channels[i] = at < text.size() ? static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f : 1.0f;
    }
}

void ReadFloats(const Json& json, ValueRef value) {
    const std::span<float> floats(&value.As<float>(), value.type->floatCount);
    if (json.IsText()) return ReadHexColour(json.AsText(), floats);
    if (json.IsNumber()) return std::fill(floats.begin(), floats.end(), json.AsFloat());
    if (json.Items().size() != floats.size()) throw JsonError("expected " + std::to_string(floats.size()) + " numbers");
    std::ranges::transform(json.Items(), floats.begin(), &Json::AsFloat);
}

/// Runs `read` and puts `place` in front of the message of any error.
template <class Read>
void At(std::string_view place, Read read) {
    try {
        read();
    } catch (const std::exception& error) {
        throw JsonError(std::string(place) + ": " + error.what());
    }
}

}  // namespace

void ReadFields(const Json& json, const FieldList& fields, const ReadOptions& options) {
    for (const Json::Member& member : json.Members()) {
        if (const auto* field = fields.Find(member.first)) {
            At(member.first, [&] { ReadValue(member.second, field->value, options); });
        } else if (options.strict) {
            throw JsonError("unknown field '" + member.first + "'");
        }
    }
}

void ReadValue(const Json& json, ValueRef value, const ReadOptions& options) {
    if (options.readSpecial && options.readSpecial(json, value)) return;
    const TypeInfo& type = *value.type;
    if (type.clear) type.clear(value.data);
    if (json.IsNull() && (!options.strict || type.kind == Kind::Optional)) return;
    switch (type.kind) {
        case Kind::Bool:
            value.As<bool>() = json.AsBool();
            break;
        case Kind::Integer:
            ReadInteger(json, value, options);
            break;
        case Kind::Float:
            value.As<float>() = json.AsFloat();
            break;
        case Kind::Double:
            value.As<double>() = json.AsDouble();
            break;
        case Kind::Text:
            value.As<std::string>() = json.AsText();
            break;
        case Kind::Floats:
            ReadFloats(json, value);
            break;
        case Kind::Scalar:
            if (!type.fromText(value.data, json.AsText())) throw JsonError("cannot read '" + json.AsText() + "'");
            break;
        case Kind::Optional:
            ReadValue(json, type.add(value.data, {}), options);
            break;
        case Kind::List:
            for (std::size_t i = 0; i < json.Items().size(); ++i) {
                At("[" + std::to_string(i) + "]",
                   [&] { ReadValue(json.Items()[i], type.add(value.data, {}), options); });
            }
            break;
        case Kind::Map:
            for (const Json::Member& member : json.Members()) {
                At(member.first, [&] { ReadValue(member.second, type.add(value.data, member.first), options); });
            }
            break;
        case Kind::Record:
            ReadFields(json, FieldsOf(value), options);
            break;
        case Kind::Reference:
            throw JsonError("a reference cannot be read here");
    }
}

Json WriteValue(ValueRef value) {
    const TypeInfo& type = *value.type;
    Json json;
    switch (type.kind) {
        case Kind::Bool:
            return value.As<bool>();
        case Kind::Integer:
            return type.getInteger(value.data);
        case Kind::Float:
            return value.As<float>();
        case Kind::Double:
            return value.As<double>();
        case Kind::Text:
            return value.As<std::string>();
        case Kind::Floats:
            return Json::List(std::vector<Json>(&value.As<float>(), &value.As<float>() + type.floatCount));
        case Kind::Scalar:
            return type.isNumber ? Json::Number(type.toText(value.data)) : Json(type.toText(value.data));
        case Kind::Optional:
            type.forEach(value.data, [&](const std::string&, ValueRef inner) { json = WriteValue(inner); });
            break;
        case Kind::List:
            json = Json::List();
            type.forEach(value.data,
                         [&](const std::string&, ValueRef item) { json.Items().push_back(WriteValue(item)); });
            break;
        case Kind::Map:
            json = Json::Object();
            type.forEach(value.data, [&](const std::string& key, ValueRef item) {
                json.Members().emplace_back(key, WriteValue(item));
            });
            break;
        case Kind::Record:
            json = Json::Object();
            for (const auto& field : FieldsOf(value)) json.Members().emplace_back(field.name, WriteValue(field.value));
            break;
        case Kind::Reference:
            break;
    }
    return json;
}

}  // namespace engine
