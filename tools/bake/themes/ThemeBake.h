#pragma once

#include <string>
#include <vector>

#include "bake/Bakery.h"

namespace bake {

/// The level themes, in the order the game lists them. Each needs a source under themes/.
const std::vector<std::string>& ThemeNames();

/// The textures of a theme, below the output folder: the box bottom, then a normal and a filled cell for every
/// slot of the bar, then the warning cell of the last slot.
std::vector<Path> ThemeTextures(const std::string& theme);

/// Adds a job for each theme source under themes/. Throws when a theme has no source or a source is no theme.
void AddThemeJobs(Bakery& bakery);

/// Lays every theme's baked bottom and cells out side by side, named, in one PNG.
void WriteThemeSheet(const Bakery& bakery, const Path& file);

}  // namespace bake
