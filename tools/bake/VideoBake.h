#pragma once

#include "bake/Bakery.h"

namespace bake {

/// Turns each clip recipe in videos/ into a Theora video in an Ogg file: toys tumbling into a box.
void AddVideoJobs(Bakery& bakery);

}  // namespace bake
