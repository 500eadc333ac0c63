/*
 * Holds the table that maps a property name to the functions that read and write it on a node. The
 * table starts with the transform axes, "active" and "order", and Register adds to it or replaces
 * an entry. Clip parsing looks names up through Find and keeps the pointer, so entries must stay
 * at their addresses: the deque grows at its end and nothing is removed.
 */
#include "engine/animation/ClipProperty.h"

#include <cmath>
#include <deque>

#include "engine/animation/Euler.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr int kAxes = 3;
constexpr const char* kAxisNames[kAxes] = {"x", "y", "z"};
// "active" is on from half up, so a smooth curve still switches cleanly.
constexpr float kOnThreshold = 0.5f;

/// Stable addresses: channels keep pointers to their properties.
std::deque<ClipProperty>& Table();

void AddTransform(std::deque<ClipProperty>& table) {
    for (int axis = 0; axis < kAxes; ++axis) {
        const std::string suffix = std::string(".") + kAxisNames[axis];
        table.push_back({"position" + suffix, [axis](const Node& node) { return node.LocalPosition()[axis]; },
                         [axis](Node& node, float value) {
                             glm::vec3 position = node.LocalPosition();
                             position[axis] = value;
                             node.SetLocalPosition(position);
                         }});
        table.push_back({"rotation" + suffix,
                         [axis](const Node& node) { return EulerDegrees(node.LocalRotation())[axis]; },
                         [axis](Node& node, float value) {
                             // The node takes a whole rotation, so the other two angles are read
                             // back from it and written again with the new one.
                             glm::vec3 euler = EulerDegrees(node.LocalRotation());
                             euler[axis] = value;
                             node.SetLocalEuler(euler);
                         }});
        table.push_back({"scale" + suffix, [axis](const Node& node) { return node.LocalScale()[axis]; },
                         [axis](Node& node, float value) {
                             glm::vec3 scale = node.LocalScale();
                             scale[axis] = value;
                             node.SetLocalScale(scale);
                         }});
    }
    // The closing true marks the property as discrete, which keeps it out of crossfade blending.
    table.push_back({"active", [](const Node& node) { return node.ActiveSelf() ? 1.0f : 0.0f; },
                     [](Node& node, float value) { node.SetActive(value >= kOnThreshold); }, true});
    table.push_back({"order", [](const Node& node) { return static_cast<float>(node.SiblingIndex()); },
                     [](Node& node, float value) {
                         // Curve values are rounded to the nearest slot, so 1.6 gives 2; a node
                         // already there is left alone.
                         const int index = static_cast<int>(std::nearbyint(value));
                         if (index != node.SiblingIndex()) node.SetSiblingIndex(index);
                     },
                     true});
}

std::deque<ClipProperty>& Table() {
    // Built on first use, so Register also works from the static initialisers of other source
    // files.
    static std::deque<ClipProperty> table = [] {
        std::deque<ClipProperty> built;
        AddTransform(built);
        return built;
    }();
    return table;
}

}  // namespace

void ClipProperties::Register(ClipProperty property) {
    for (ClipProperty& each : Table()) {
        if (each.name == property.name) {
            // Assigning in place keeps the address, so clips parsed earlier use the new functions
            // too.
            each = std::move(property);
            return;
        }
    }
    Table().push_back(std::move(property));
}

const ClipProperty* ClipProperties::Find(std::string_view name) {
    for (const ClipProperty& each : Table()) {
        if (each.name == name) return &each;
    }
    return nullptr;
}

}  // namespace engine
