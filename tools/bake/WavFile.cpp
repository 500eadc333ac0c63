/*
 * Turns float channels into 16-bit interleaved samples, writes those as a WAV file, and checks
 * their levels. The level check works on the quantised samples, turned back into floats, so it
 * judges what is stored rather than what was rendered. Quantise clamps instead of failing, and
 * CheckLevels is where such clamping comes to light.
 */
#include "bake/WavFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace bake {
namespace {

constexpr float kFullScale = 32767.0f;
constexpr int kBitsPerSample = 16;
constexpr int kBytesPerSample = kBitsPerSample / 8;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint32_t kFormatChunkSize = 16;
// What follows the size field apart from the samples: 4 bytes of WAVE, 8 + 16 of the format chunk
// and 8 of the data chunk's head.
constexpr std::uint32_t kHeaderBytesAfterSize = 36;

void Put(std::string& out, std::uint32_t value, int bytes) {
    // RIFF is little-endian whatever the machine is.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

Channels Unpack(const Pcm& pcm) {
    Channels channels(static_cast<std::size_t>(pcm.channels));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        channels[i % channels.size()].push_back(static_cast<float>(pcm.samples[i]) / kFullScale);
    }
    return channels;
}

}  // namespace

// Needs at least one channel, and the others at least as long as the first, whose length sets the
// frame count. Halves round away from 0: an input of 0.5 is 16383.5 and becomes 16384.
Pcm Quantise(const Channels& channels) {
    Pcm pcm{static_cast<int>(channels.size()), {}};
    pcm.samples.reserve(channels.size() * channels[0].size());
    for (std::size_t i = 0; i < channels[0].size(); ++i) {
        for (const Samples& channel : channels) {
            const float scaled = std::clamp(channel[i] * kFullScale, -kFullScale, kFullScale);
            pcm.samples.push_back(static_cast<std::int16_t>(std::lround(scaled)));
        }
    }
    return pcm;
}

std::string EncodeWav(const Pcm& pcm) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * kBytesPerSample);
    const auto blockAlign = static_cast<std::uint32_t>(pcm.channels * kBytesPerSample);
    std::string out = "RIFF";
    Put(out, kHeaderBytesAfterSize + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, kFormatChunkSize, 4);
    Put(out, kPcmFormat, 2);
    Put(out, static_cast<std::uint32_t>(pcm.channels), 2);
    Put(out, kSampleRate, 4);
    Put(out, kSampleRate * blockAlign, 4);
    Put(out, blockAlign, 2);
    Put(out, kBitsPerSample, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (std::int16_t sample : pcm.samples) Put(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

void CheckLevels(const Pcm& pcm, const LevelTarget& target) {
    // Quantise holds louder input at 32767 or -32767, so a sample at either limit is taken as
    // clipped.
    const auto touches = [](std::int16_t sample) {
        return sample >= std::numeric_limits<std::int16_t>::max() ||
               sample <= -std::numeric_limits<std::int16_t>::max();
    };
    if (std::ranges::any_of(pcm.samples, touches)) throw std::runtime_error("clipped: a sample is at full scale");
    const Channels channels = Unpack(pcm);
    const float peak = GainToDecibels(PeakOf(channels));
    if (peak > target.ceiling) {
        throw std::runtime_error("peak " + std::to_string(peak) + " dB is above the ceiling of " +
                                 std::to_string(target.ceiling) + " dB");
    }
    const float loudness = MeasureLoudness(channels);
    // Written as a negated <= so that a loudness that is not a number fails too.
    if (!(std::abs(loudness - target.loudness) <= target.margin)) {
        throw std::runtime_error("loudness " + std::to_string(loudness) + " dB is off the target of " +
                                 std::to_string(target.loudness) + " dB; soften its sharpest peaks");
    }
}

}  // namespace bake
