#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Qv::RDCenter {

/// A component type passed at run time: a table of functions keyed by the type, which stands in for reflection. It
/// tests whether a component is of the type, and adds one when the type is a concrete component.
struct ComponentKind {
    using Matcher = bool (*)(const engine::Component&);
    using Adder = engine::Component* (*)(engine::Node&);

    std::type_index type;
    Matcher matches;
    /// Null for interfaces and abstract types, which cannot be added.
    Adder add;

    template <class T>
    static ComponentKind Of() {
        return ComponentKind{
            typeid(T), [](const engine::Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
            AdderOf<T>()};
    }

    bool operator==(const ComponentKind& other) const { return type == other.type; }

private:
    template <class T>
    static Adder AdderOf() {
        if constexpr (std::is_base_of_v<engine::Component, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>) {
            return [](engine::Node& node) -> engine::Component* { return &node.Add<T>(); };
        } else {
            return nullptr;
        }
    }
};

}  // namespace Qv::RDCenter
