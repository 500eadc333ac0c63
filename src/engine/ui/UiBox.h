#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned rectangle in some node's local interface space, y up.
struct UiBox {
    glm::vec2 min{0};
    glm::vec2 max{0};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
    /// The point at `fraction` of the way across, (0, 0) being the bottom left.
    glm::vec2 At(glm::vec2 fraction) const { return min + Size() * fraction; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

}  // namespace engine
