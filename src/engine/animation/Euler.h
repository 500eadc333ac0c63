#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// Euler angles in degrees of a rotation, in the order that Node::SetLocalEuler applies them (z, then x, then y).
glm::vec3 EulerDegrees(const glm::quat& rotation);

}  // namespace engine
