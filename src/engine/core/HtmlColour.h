#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Colour.h"

namespace engine {

/// Reads an HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of the basic colour names (lower case).
/// Anything else is unreadable.
std::optional<Colour> ParseHtmlColour(std::string_view text);

}  // namespace engine
