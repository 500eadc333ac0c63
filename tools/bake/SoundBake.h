#pragma once

#include "bake/Bakery.h"

namespace bake {

/// Adds a job for each sound event's file and one for the event table. Throws, naming file and place, when a recipe
/// cannot be read, names no event of the table, or when an event has no recipe or more than one.
void AddSoundJobs(Bakery& bakery);

}  // namespace bake
