#pragma once

#include "bake/Bakery.h"

namespace bake {

/// Copies the font table and the font files that it names into the output's fonts/ folder.
void BakeFonts(Bakery& bakery);

}  // namespace bake
