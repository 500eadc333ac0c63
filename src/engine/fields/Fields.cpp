#include "engine/fields/Fields.h"

#include <charconv>
#include <stdexcept>

namespace engine {

void FieldList::AddAll(std::string_view names, std::span<const ValueRef> values) {
    fields_.reserve(fields_.size() + values.size());
    for (const ValueRef& value : values) {
        names.remove_prefix(names.find_first_not_of(", "));
        std::string_view name = names.substr(0, names.find_first_of(", "));
        names.remove_prefix(name.size());
        if (name.ends_with('_')) name.remove_suffix(1);
        fields_.push_back({name, value});
    }
}

const FieldList::Field* FieldList::Find(std::string_view name) const {
    for (const Field& field : fields_) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

FieldList FieldsOf(ValueRef record) {
    FieldList list;
    record.type->listFields(record.data, list);
    return list;
}

void ForEachReference(ValueRef value, const std::function<void(ValueRef)>& visit) {
    if (value.type->kind == TypeInfo::Kind::Reference) {
        visit(value);
    } else if (value.type->kind == TypeInfo::Kind::Record) {
        for (const auto& field : FieldsOf(value)) ForEachReference(field.value, visit);
    } else if (value.type->forEach) {
        value.type->forEach(value.data,
                            [&](const std::string&, ValueRef element) { ForEachReference(element, visit); });
    }
}

std::int64_t detail::ParseIntegerKey(const std::string& key) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (error != std::errc{} || end != key.data() + key.size()) {
        throw std::invalid_argument("the key '" + key + "' is not a whole number");
    }
    return number;
}

}  // namespace engine
