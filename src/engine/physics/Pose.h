#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// A position and rotation without scale, as bodies and colliders are placed.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    friend bool operator==(const Pose&, const Pose&) = default;
};

/// The pose `alpha` of the way from `from` to `to`; alpha 0 gives `from`, 1 gives `to`.
inline Pose Interpolate(const Pose& from, const Pose& to, float alpha) {
    return {glm::mix(from.position, to.position, alpha), glm::slerp(from.rotation, to.rotation, alpha)};
}

}  // namespace engine
