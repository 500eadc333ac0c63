#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/fields/Fields.h"

namespace engine {

/// Vectors and quaternions are fields of floats; JSON writes them as lists, and colours also as "#rrggbb[aa]".
template <class T>
requires std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
    std::is_same_v<T, glm::quat>
struct TypeDescriber<T> {
    static constexpr void Describe(TypeInfo& info) {
        info.kind = TypeInfo::Kind::Floats;
        info.floatCount = static_cast<int>(sizeof(T) / sizeof(float));
    }
};

}  // namespace engine
