#pragma once

#include <functional>
#include <string>

#include "bake/Signal.h"
#include "bake/SoundRecipe.h"

namespace bake {

/// Finds an instrument by name, or answers null.
using InstrumentLookup = std::function<const Instrument*(const std::string& name)>;

/// Turns a recipe into samples, before any level matching. An effect is mono and ends when its last sound has died
/// away. Music is stereo and exactly a whole number of bars long: what rings on past the end is folded into the
/// start, so the file loops without a seam. Throws std::runtime_error naming the place of a bad value.
Channels RenderSound(const SoundRecipe& recipe, const InstrumentLookup& instruments, bool music);

}  // namespace bake
