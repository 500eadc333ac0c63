#pragma once

#include "bake/Signal.h"

namespace bake {

/// The level that a sound is brought to, and how far the finished file may stray from it.
struct LevelTarget {
    float loudness;
    float ceiling;
    float margin;
};

/// Effects share one loudness, music sits a little below them, and no peak comes near full scale.
constexpr LevelTarget kEffectLevel = {-16.0f, -1.0f, 1.0f};
constexpr LevelTarget kMusicLevel = {-20.0f, -1.0f, 1.0f};
/// A sound measured this quiet before matching is taken to be silent: a recipe fault, not a quiet sound.
constexpr float kSilentDecibels = -60.0f;

/// Loudness in dB of full scale: the mean power of the 10 ms blocks that are within 20 dB of the loudest one,
/// measured after a gentle high-pass, since the ear hears deep bass as quieter than its power says. Very quiet
/// answers -inf.
float MeasureLoudness(const Channels& channels);
float PeakOf(const Channels& channels);

/// Brings the sound to the target loudness, holding peaks under the ceiling with a smooth look-ahead limiter.
/// Throws std::runtime_error when the sound is silent.
void MatchLevel(Channels& channels, const LevelTarget& target);

}  // namespace bake
