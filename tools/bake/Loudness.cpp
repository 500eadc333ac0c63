#include "bake/Loudness.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

#include "bake/SvfFilter.h"

namespace bake {
namespace {

constexpr float kBlockSeconds = 0.01f;
constexpr float kGateDecibels = -20.0f;
constexpr float kWeightingHertz = 100.0f;
/// The limiter looks this far ahead and behind, which is slow enough not to distort a bass note.
constexpr float kLimiterSeconds = 0.01f;
/// The limiter aims a little under the ceiling so that rounding to 16 bits cannot cross it.
constexpr float kLimiterHeadroom = 0.97f;
/// Matching repeats because limiting takes away some of the loudness that the gain added.
constexpr int kMatchRounds = 8;

/// The smallest gain each sample needs to stay under the ceiling, spread so that the gain moves smoothly.
Samples LimiterGains(const Channels& channels, float ceiling) {
    const std::size_t length = channels[0].size();
    Samples needed(length, 1.0f);
    for (const Samples& channel : channels) {
        for (std::size_t i = 0; i < length; ++i) {
            const float size = std::abs(channel[i]);
            if (size > ceiling) needed[i] = std::min(needed[i], ceiling / size);
        }
    }
    const auto reach = static_cast<std::size_t>(kLimiterSeconds * kSampleRate);
    // The least over a window of ±reach, so every sample in it is covered…
    Samples least(length, 1.0f);
    std::deque<std::size_t> window;
    for (std::size_t i = 0; i < length + reach; ++i) {
        if (i < length) {
            while (!window.empty() && needed[window.back()] >= needed[i]) window.pop_back();
            window.push_back(i);
        }
        if (i < reach) continue;
        const std::size_t centre = i - reach;
        while (window.front() + reach < centre) window.pop_front();
        least[centre] = needed[window.front()];
    }
    // …then averaged over ±reach/2: each term covers the centre sample, so the average never exceeds what it needs.
    Samples sums(length + 1, 0.0f);
    for (std::size_t i = 0; i < length; ++i) sums[i + 1] = sums[i] + least[i];
    Samples gains(length);
    const std::size_t half = reach / 2;
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t from = i > half ? i - half : 0;
        const std::size_t to = std::min(length, i + half + 1);
        gains[i] = std::min(needed[i], (sums[to] - sums[from]) / static_cast<float>(to - from));
    }
    return gains;
}

void Scale(Channels& channels, float gain) {
    for (Samples& channel : channels) {
        for (float& value : channel) value *= gain;
    }
}

}  // namespace

float MeasureLoudness(const Channels& channels) {
    const auto block = static_cast<std::size_t>(kBlockSeconds * kSampleRate);
    const std::size_t length = channels.empty() ? 0 : channels[0].size();
    std::vector<double> powers((length + block - 1) / block, 0.0);
    for (const Samples& channel : channels) {
        SvfFilter weighting;
        weighting.SetCutoff(kWeightingHertz, 0.707f);
        for (std::size_t i = 0; i < length; ++i) {
            const double value = weighting.Process(channel[i]).high;
            powers[i / block] += value * value;
        }
    }
    for (std::size_t b = 0; b < powers.size(); ++b) {
        const std::size_t size = std::min(block, length - b * block);
        powers[b] /= static_cast<double>(size * channels.size());
    }
    const double loudest = powers.empty() ? 0.0 : *std::max_element(powers.begin(), powers.end());
    const double gate = loudest * std::pow(10.0, kGateDecibels / 10.0);
    double sum = 0.0;
    int count = 0;
    for (double power : powers) {
        if (power >= gate && power > 0.0) {
            sum += power;
            ++count;
        }
    }
    if (count == 0) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(10.0 * std::log10(sum / count));
}

float PeakOf(const Channels& channels) {
    float peak = 0.0f;
    for (const Samples& channel : channels) {
        for (float value : channel) peak = std::max(peak, std::abs(value));
    }
    return peak;
}

void MatchLevel(Channels& channels, const LevelTarget& target) {
    const float before = MeasureLoudness(channels);
    if (!(before > kSilentDecibels)) {
        throw std::runtime_error("silent: loudness " + std::to_string(before) + " dB before level matching");
    }
    const float ceiling = DecibelsToGain(target.ceiling) * kLimiterHeadroom;
    for (int round = 0; round < kMatchRounds; ++round) {
        Scale(channels, DecibelsToGain(target.loudness - MeasureLoudness(channels)));
        if (PeakOf(channels) <= ceiling) continue;
        const Samples gains = LimiterGains(channels, ceiling);
        for (Samples& channel : channels) {
            for (std::size_t i = 0; i < channel.size(); ++i) channel[i] *= gains[i];
        }
    }
}

}  // namespace bake
