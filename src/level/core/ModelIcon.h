#pragma once

#include <string>

namespace Tandu::Game {

/// The sprite of a toy's icon, "icons/NAME", uploaded from the baked picture on first use. Empty, with a log line,
/// when the picture is missing or there is nothing to draw with.
std::string ModelIconSprite(const std::string& iconName);

}  // namespace Tandu::Game
