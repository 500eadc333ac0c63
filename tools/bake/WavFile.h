#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bake/Loudness.h"
#include "bake/Signal.h"

namespace bake {

/// Sound as it is stored: 16-bit samples, channels interleaved.
struct Pcm {
    int channels = 1;
    std::vector<std::int16_t> samples;
};

Pcm Quantise(const Channels& channels);
/// A RIFF file at kSampleRate.
std::string EncodeWav(const Pcm& pcm);

/// Throws std::runtime_error when stored sound is silent, touches full scale, peaks above the ceiling or strays
/// from the target loudness by more than the margin.
void CheckLevels(const Pcm& pcm, const LevelTarget& target);

}  // namespace bake
