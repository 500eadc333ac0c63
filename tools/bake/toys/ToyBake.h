#pragma once

#include "bake/Bakery.h"

namespace bake {

/// Adds a job for each toy recipe under models/: its mesh under models/ and its icon under icons/.
void AddToyJobs(Bakery& bakery);

/// Lays the baked icons of all toys out in a grid, each named under it, in one PNG.
void WriteContactSheet(const Bakery& bakery, const Path& file);

}  // namespace bake
