#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Red, green, blue and alpha from 0 to 1, in sRGB as authored.
using Colour = glm::vec4;

inline constexpr Colour kWhite{1, 1, 1, 1};
inline constexpr Colour kClear{0, 0, 0, 0};

}  // namespace engine
