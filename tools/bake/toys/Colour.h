#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bake {

/// Red, green and blue of a "#rrggbb" text, as written in sRGB.
using Colour = std::array<std::uint8_t, 3>;

std::optional<Colour> ParseColour(std::string_view text);

}  // namespace bake
