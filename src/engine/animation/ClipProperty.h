#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Node;

/// A number on a node that clips can animate, such as "position.x" or a component's "Image.colour.a".
struct ClipProperty {
    std::string name;
    std::function<float(const Node&)> get;
    std::function<void(Node&, float)> set;
    /// A property of whole states, such as "active", is not blended in a crossfade.
    bool discrete = false;
};

/// The table of properties that clips may name. The transform, "active" and the slot order "order" (the node's place
/// among its siblings, which sets the drawing order of a skin's sprites) are built in; components add their own.
class ClipProperties {
public:
    static void Register(ClipProperty property);
    /// Null for an unknown name.
    static const ClipProperty* Find(std::string_view name);
};

}  // namespace engine
