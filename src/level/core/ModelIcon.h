#pragma once

#include <string>

namespace Tandu::Game {

/// The sprite of a toy's icon, "icons/NAME", uploaded from the baked picture on first use. Empty, with a log line,
/// when the picture is missing or there is nothing to draw with.
std::string ModelIconSprite(const std::string& iconName);

/// Lets the pixels of every icon read so far go, as a level ends: a level shows a few of some hundred toys, and
/// the icons of all would hold tens of megabytes. The sprites stay, over textures that read their pictures again when
/// next drawn.
void ReleaseModelIcons();

}  // namespace Tandu::Game
