/*
 * Makes, names and lists the fields of components through one table that `Register` fills. Each
 * entry is stored twice: `Make` looks it up by name, the other calls by the type of a live
 * component.
 */
#include "engine/scene/ComponentTypes.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct Entry {
    std::string name;
    ComponentTypes::Maker maker;
    ComponentTypes::Lister lister;
};

struct Table {
    // `std::less<>` lets `find` take a `string_view` without building a string.
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, Entry> byType;
};

Table& TheTable() {
    // Built on first use, because `ENGINE_COMPONENT` registers during static initialisation, whose
    // order across source files is not fixed.
    static Table table;
    return table;
}

const Entry* EntryOf(const Component& component) {
    const auto& byType = TheTable().byType;
    // `typeid` on the reference gives the object's actual type, not `Component`.
    const auto it = byType.find(typeid(component));
    return it == byType.end() ? nullptr : &it->second;
}

}  // namespace

void ComponentTypes::Add(std::string_view name, std::type_index type, Maker maker, Lister lister) {
    Entry entry{std::string(name), maker, lister};
    TheTable().byName.insert_or_assign(std::string(name), entry);
    TheTable().byType.insert_or_assign(type, entry);
}

std::unique_ptr<Component> ComponentTypes::Make(std::string_view name) {
    const auto& byName = TheTable().byName;
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.maker();
}

std::unique_ptr<Component> ComponentTypes::MakeLike(const Component& component) {
    const Entry* entry = EntryOf(component);
    return entry ? entry->maker() : nullptr;
}

std::string_view ComponentTypes::NameOf(const Component& component) {
    const Entry* entry = EntryOf(component);
    // The view points into the table's own string, not a copy.
    return entry ? std::string_view(entry->name) : std::string_view();
}

FieldList ComponentTypes::FieldsOf(Component& component) {
    FieldList fields;
    if (const Entry* entry = EntryOf(component)) entry->lister(component, fields);
    return fields;
}

}  // namespace engine
