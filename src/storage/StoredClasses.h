#pragma once

#include <string>

#include "engine/fields/Fields.h"
#include "storage/NrbfGraph.h"

namespace Kvt {

/// The classes that stored objects are built as, by the names their streams give them. A stream that names any
/// other class is refused, so stored bytes never choose what is made.
class StoredClasses {
public:
    /// Makes a record with declared fields storable under the class name `className` of `library`.
    template <engine::Record T>
    static void Register(const std::string& className, const std::string& library = Nrbf::kGameLibrary) {
        Add(&engine::kTypeInfo<T>, className, library);
    }

    /// Makes a map storable as the platform's dictionary of its key and value types, in the map's own order.
    template <class Map>
    static void RegisterMap() {
        AddMap(&engine::kTypeInfo<Map>, &engine::kTypeInfo<typename Map::key_type>,
               &engine::kTypeInfo<typename Map::mapped_type>);
    }

    static bool IsRegistered(const engine::TypeInfo* type);
    /// Whether a stream may name this class: a registered one, a list of storable elements or a boxed primitive.
    static bool Accepts(const std::string& className, const std::string& library);

    /// The graph of a record, a list, or a boxed number or boolean. `value` may be changed on the way (an empty
    /// list is filled and emptied to learn its element type), so pass a copy. Throws std::invalid_argument when a
    /// class is not registered or a field has a kind that objects cannot store.
    static Nrbf::Value ToGraph(engine::ValueRef value);
    /// Fills `target` from a graph of the same shape; throws std::runtime_error saying why when the shape differs.
    static void FromGraph(const Nrbf::Value& graph, engine::ValueRef target);

private:
    static void Add(const engine::TypeInfo* type, const std::string& className, const std::string& library);
    static void AddMap(const engine::TypeInfo* map, const engine::TypeInfo* key, const engine::TypeInfo* value);
};

}  // namespace Kvt
