#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/Component.h"

namespace engine {

/// The components that data may name: a table of makers keyed by type name, which stands in for reflection.
class ComponentTypes {
public:
    using Maker = std::unique_ptr<Component> (*)();
    using Lister = void (*)(Component&, FieldList&);

    template <class T>
    static bool Register(std::string_view name) {
        Add(
            name, typeid(T), [] { return std::unique_ptr<Component>(new T()); },
            [](Component& component, FieldList& fields) { static_cast<T&>(component).ListFields(fields); });
        return true;
    }

    /// Null for a name that no component has.
    static std::unique_ptr<Component> Make(std::string_view name);
    /// A new component of the same type; null when the type was not registered.
    static std::unique_ptr<Component> MakeLike(const Component& component);
    /// Empty when the type was not registered.
    static std::string_view NameOf(const Component& component);
    static FieldList FieldsOf(Component& component);

private:
    static void Add(std::string_view name, std::type_index type, Maker maker, Lister lister);
};

}  // namespace engine

/// Registers a component type under its own name, in the .cpp file that defines it.
#define ENGINE_COMPONENT(Type)                                                                       \
    namespace {                                                                                      \
    [[maybe_unused]] const bool kRegistered##Type = ::engine::ComponentTypes::Register<Type>(#Type); \
    }
