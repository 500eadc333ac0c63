#pragma once

#include <cstdint>
#include <string>

#include "bake/Signal.h"
#include "bake/SoundRecipe.h"

namespace bake {

/// Throws std::runtime_error naming the field of an instrument whose values cannot be played.
void CheckInstrument(const Instrument& instrument);

/// One note of an instrument, `semitones` from A4, held for `gateSeconds` and then released. The same seed gives
/// the same noise.
Samples RenderVoice(const Instrument& instrument, float semitones, float gateSeconds, std::uint32_t seed);

}  // namespace bake
