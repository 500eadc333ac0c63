#include "engine/animation/Euler.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 EulerDegrees(const glm::quat& rotation) {
    // The rotation is Ry * Rx * Rz; its matrix gives x from one element and y and z from ratios. glm indexes
    // matrices by column first.
    const glm::mat3 m = glm::mat3_cast(rotation);
    const float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    const float y = std::atan2(m[2][0], m[2][2]);
    const float z = std::atan2(m[0][1], m[1][1]);
    return glm::degrees(glm::vec3(x, y, z));
}

}  // namespace engine
