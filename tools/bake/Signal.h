#pragma once

#include <cmath>
#include <vector>

namespace bake {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;

/// One channel of samples at kSampleRate, full scale at ±1.
using Samples = std::vector<float>;
/// One channel for effects, two (left, right) for music.
using Channels = std::vector<Samples>;

inline float DecibelsToGain(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

inline float GainToDecibels(float gain) {
    return 20.0f * std::log10(gain);
}

}  // namespace bake
