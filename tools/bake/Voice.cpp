/*
 * Renders one note of an instrument to samples, and checks that an instrument's numbers can be
 * played. RenderVoice works sample by sample: pitch offsets steer one or two oscillators, and
 * their value passes through breath noise, saturation, high-pass, low-pass and envelope in that
 * order. Oscillators, noise and filters carry state from one sample to the next, so they are
 * stepped in time order and made anew for a note. Rendering indexes the envelope, bend and vibrato
 * lists and divides by several fields untested, so it relies on CheckInstrument having accepted
 * the instrument.
 */
#include "bake/Voice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bake/NoteText.h"
#include "bake/SvfFilter.h"

namespace bake {
namespace {

constexpr float kReferenceHertz = 440.0f;
constexpr float kSemitonesPerOctave = 12.0f;
constexpr float kCentsPerSemitone = 100.0f;
/// Even a "hard" attack or release takes this long, or it clicks.
constexpr float kShortestEdgeSeconds = 0.002f;
/// Decay and release curves fall this many times e over their stated seconds: about 60 dB for a release.
constexpr float kReleaseFall = 6.9f;
constexpr float kDecayFall = 3.0f;
constexpr float kHighestCutoff = 20000.0f;
/// How much of each pass a string's loop filter lets through at brightness 0 and 1: the dullest still rings.
constexpr float kDullestSmoothing = 0.3f;
constexpr float kBrightestSmoothing = 1.0f;
/// Mixes a seed into others that do not follow it closely, so that two oscillators and the breath differ.
constexpr std::uint32_t kSeedMultiplier = 2654435761u;
constexpr std::uint32_t kSeedMask = 0x9e3779b9u;

/// Deterministic white noise: the bake must make the same file on every run.
class Noise {
public:
    // The generator below turns a state of 0 into 0 for ever, so the lowest bit is forced on.
    // Seeds 6 and 7 therefore give the same noise.
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        constexpr float kHalfRange = 2147483648.0f;
        return static_cast<float>(state_) / kHalfRange - 1.0f;
    }

private:
    std::uint32_t state_;
};

float Frequency(float semitones) {
    return kReferenceHertz * std::pow(2.0f, semitones / kSemitonesPerOctave);
}

/// Smooths the corner of a saw or square so that high notes do not fold back into noise.
float PolyBlep(float phase, float step) {
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    // The correction climbs from 0 to 1 just before the wrap and runs from -1 back to 0 just after
    // it. A saw, which subtracts it, so passes through 0 at its jump instead of leaping from 1 to
    // -1.
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Wrap(float phase) {
    return phase - std::floor(phase);
}

/// One running oscillator with the state its wave needs.
class Oscillator {
public:
    Oscillator(const Instrument& instrument, std::uint32_t seed) : instrument_(instrument), noise_(seed) {}

    // Gives the value at the current phase, then advances by one sample. The frequency may change
    // between calls: the phase is accumulated rather than computed from time, so a gliding pitch
    // makes no jump.
    float Next(float hertz, float seconds) {
        const float step = hertz / kSampleRate;
        float value = 0.0f;
        switch (instrument_.wave) {
            case Wave::sine:
                value = std::sin(2.0f * kPi * phase_);
                break;
            case Wave::triangle:
                value = 4.0f * std::abs(phase_ - 0.5f) - 1.0f;
                break;
            case Wave::square:
                // The wave rises at phase 0 and falls at the duty point, so each edge gets its own
                // correction. The second is shifted to put its zero at the fall: with a duty of
                // 0.25, phase 0.25 wraps to 0.
                value = (phase_ < instrument_.duty ? 1.0f : -1.0f) + PolyBlep(phase_, step) -
                        PolyBlep(Wrap(phase_ + 1.0f - instrument_.duty), step);
                break;
            case Wave::saw:
                value = 2.0f * phase_ - 1.0f - PolyBlep(phase_, step);
                break;
            case Wave::noise:
                value = noise_.Next();
                break;
            case Wave::fm:
                value = Fm(hertz, seconds);
                break;
            case Wave::pluck:
                value = Pluck(hertz);
                break;
        }
        phase_ = Wrap(phase_ + step);
        return value;
    }

private:
    // The modulator keeps a phase of its own, as wrapping along with the carrier would make it
    // jump whenever fmRatio is not a whole number. An fmDecay of 0 holds the depth at fmIndex;
    // otherwise it falls to about 37% of that after fmDecay seconds.
    float Fm(float hertz, float seconds) {
        const float depth = instrument_.fmDecay > 0.0f ? instrument_.fmIndex * std::exp(-seconds / instrument_.fmDecay)
                                                       : instrument_.fmIndex;
        const float value = std::sin(2.0f * kPi * phase_ + depth * std::sin(2.0f * kPi * modulatorPhase_));
        modulatorPhase_ = Wrap(modulatorPhase_ + hertz * instrument_.fmRatio / kSampleRate);
        return value;
    }

    /// A string: a burst of noise circling a delay line one period long, losing a little on every pass.
    float Pluck(float hertz) {
        const float smoothing = kDullestSmoothing + (kBrightestSmoothing - kDullestSmoothing) * instrument_.brightness;
        // The loop's smoothing delays it by this many samples, which would flatten the pitch.
        const float smoothingDelay = (1.0f - smoothing) / smoothing;
        // At least 2 samples, so that the interpolated read below stays clear of the slot about to
        // be written: with 2, it uses the last two.
        const float period = std::max(2.0f, kSampleRate / hertz - smoothingDelay);
        // The line is sized once, from the note's first pitch. If the pitch later falls so far
        // that the period outgrows it, the delay stops at the line's length less 2.
        if (line_.empty()) line_.assign(static_cast<std::size_t>(period) + 4, 0.0f);
        // The passes in pluckDecay seconds multiply to 10 to the -3, a fall of 60 dB whatever the
        // pitch; the smoothing takes more from the high partials.
        const float passGain = std::pow(10.0f, -3.0f * (period / kSampleRate) / instrument_.pluckDecay);
        const float back = std::min(period, static_cast<float>(line_.size() - 2));
        const float readAt = static_cast<float>(written_) - back;
        const auto at = [&](long index) {
            const long size = static_cast<long>(line_.size());
            // Early reads have negative indices, which C++ leaves negative after %, so the size is
            // added before a second %. Those slots still hold 0.
            return line_[static_cast<std::size_t>(((index % size) + size) % size)];
        };
        const long whole = static_cast<long>(std::floor(readAt));
        const float part = readAt - static_cast<float>(whole);
        const float delayed = at(whole) * (1.0f - part) + at(whole + 1) * part;
        smoothed_ += smoothing * (delayed - smoothed_);
        const float excitation = written_ < static_cast<long>(period) ? noise_.Next() : 0.0f;
        const float value = excitation + passGain * smoothed_;
        line_[static_cast<std::size_t>(written_ % static_cast<long>(line_.size()))] = value;
        ++written_;
        return value;
    }

    const Instrument& instrument_;
    Noise noise_;
    float phase_ = 0.0f;
    float modulatorPhase_ = 0.0f;
    Samples line_;
    long written_ = 0;
    float smoothed_ = 0.0f;
};

/// Attack, decay to the sustain level while the note is held, then release.
class Envelope {
public:
    // Needs the four stages CheckInstrument insists on. levelAtGate_ calls Held, which reads the
    // attack, decay and sustain, so it must stay declared after them. A note let go during its
    // attack releases from where it got to: with an attack of 0.1 s and a gate of 0.05 s, from
    // 0.5.
    Envelope(const std::vector<float>& stages, float gateSeconds)
        : attack_(std::max(stages[0], kShortestEdgeSeconds)),
          decay_(stages[1]),
          sustain_(stages[2]),
          release_(std::max(stages[3], kShortestEdgeSeconds)),
          gate_(gateSeconds),
          levelAtGate_(Held(gateSeconds)) {}

    float Seconds() const { return gate_ + release_; }

    float Level(float seconds) const {
        if (seconds < gate_) return Held(seconds);
        return levelAtGate_ * std::exp(-kReleaseFall * (seconds - gate_) / release_);
    }

private:
    float Held(float seconds) const {
        if (seconds < attack_) return seconds / attack_;
        if (decay_ <= 0.0f) return sustain_;
        return sustain_ + (1.0f - sustain_) * std::exp(-kDecayFall * (seconds - attack_) / decay_);
    }

    float attack_, decay_, sustain_, release_, gate_, levelAtGate_;
};

// Semitones to add at a given time. A bend moves in a straight line and then stays at its end; a
// length of 0 stretches it over the gate. From -12 to 0 in 0.5 s, it is -6 at 0.25 s.
float PitchOffset(const Instrument& instrument, float seconds, float gateSeconds) {
    float offset = 0.0f;
    if (!instrument.bend.empty()) {
        const float span = instrument.bend[2] > 0.0f ? instrument.bend[2] : gateSeconds;
        offset += instrument.bend[0] + (instrument.bend[1] - instrument.bend[0]) * std::min(seconds / span, 1.0f);
    }
    if (!instrument.vibrato.empty()) {
        offset += instrument.vibrato[1] * std::sin(2.0f * kPi * instrument.vibrato[0] * seconds);
    }
    return offset;
}

// Dividing by tanh(drive) keeps an input of 1 at 1 however hard the drive. A drive of 0 would
// divide 0 by 0, so the value passes through unchanged.
float Saturate(float value, float drive) {
    return drive > 0.0f ? std::tanh(drive * value) / std::tanh(drive) : value;
}

void Require(bool valid, const char* field, const char* rule) {
    if (!valid) throw std::runtime_error(std::string(field) + ": " + rule);
}

bool InUnit(float value) {
    return value >= 0.0f && value <= 1.0f;
}

}  // namespace

void CheckInstrument(const Instrument& in) {
    const auto& stages = in.envelope;
    Require(stages.size() == 4 && stages[0] >= 0.0f && stages[1] >= 0.0f && InUnit(stages[2]) && stages[3] >= 0.0f,
            "envelope", "must be [attack, decay, sustain 0 to 1, release], none below 0");
    Require(in.bend.empty() || (in.bend.size() == 3 && in.bend[2] >= 0.0f), "bend",
            "must be [from, to, seconds] in semitones");
    Require(in.vibrato.empty() || (in.vibrato.size() == 2 && in.vibrato[0] > 0.0f), "vibrato",
            "must be [hertz above 0, semitones]");
    Require(in.duty > 0.0f && in.duty < 1.0f, "duty", "must lie between 0 and 1");
    Require(in.lowpass >= 0.0f && in.lowpass <= kHighestCutoff, "lowpass", "must lie between 0 and 20000");
    Require(in.highpass >= 0.0f && in.highpass <= kHighestCutoff, "highpass", "must lie between 0 and 20000");
    // The sweep in RenderVoice divides by the starting cutoff, so an end without a start is
    // refused.
    Require(in.lowpassEnd >= 0.0f && in.lowpassEnd <= kHighestCutoff && (in.lowpassEnd == 0.0f || in.lowpass > 0.0f),
            "lowpassEnd", "must lie between 0 and 20000, and needs a lowpass to start from");
    Require(in.resonance >= 0.5f && in.resonance <= 20.0f, "resonance", "must lie between 0.5 and 20");
    Require(in.fmRatio > 0.0f && in.fmIndex >= 0.0f && in.fmDecay >= 0.0f, "fmRatio", "FM values must be above 0");
    Require(in.pluckDecay > 0.0f && InUnit(in.brightness), "pluckDecay", "must be above 0, brightness 0 to 1");
    Require(InUnit(in.noise), "noise", "must lie between 0 and 1");
    Require(in.detune >= 0.0f && in.drive >= 0.0f && in.volume >= 0.0f, "volume",
            "detune, drive and volume are "
            "never below 0");
    try {
        ParsePitch(in.pitch);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("pitch: ") + error.what());
    }
}

Samples RenderVoice(const Instrument& instrument, float semitones, float gateSeconds, std::uint32_t seed) {
    const Envelope envelope(instrument.envelope, gateSeconds);
    // The detune is the whole gap in cents, split both ways: 20 cents put the oscillators 0.1
    // semitone below and above the note.
    const float spread = instrument.detune / kCentsPerSemitone / 2.0f;
    Oscillator first(instrument, seed);
    Oscillator second(instrument, seed * kSeedMultiplier + 1u);
    Noise breath(seed ^ kSeedMask);
    SvfFilter lowpass;
    SvfFilter highpass;
    if (instrument.lowpass > 0.0f) lowpass.SetCutoff(instrument.lowpass, instrument.resonance);
    if (instrument.highpass > 0.0f) highpass.SetCutoff(instrument.highpass, instrument.resonance);
    const bool sweeping = instrument.lowpassEnd > 0.0f;

    Samples samples(static_cast<std::size_t>(std::ceil(envelope.Seconds() * kSampleRate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float seconds = static_cast<float>(i) / kSampleRate;
        const float pitch = semitones + PitchOffset(instrument, seconds, gateSeconds);
        float value = spread > 0.0f ? 0.5f * (first.Next(Frequency(pitch - spread), seconds) +
                                              second.Next(Frequency(pitch + spread), seconds))
                                    : first.Next(Frequency(pitch), seconds);
        // A crossfade, not a sum: at noise 1 the oscillator is gone.
        value += instrument.noise * (breath.Next() - value);
        value = Saturate(value, instrument.drive);
        if (instrument.highpass > 0.0f) value = highpass.Process(value).high;
        if (sweeping) {
            const float along = std::min(seconds / gateSeconds, 1.0f);
            // The cutoff moves by equal ratios, as the ear hears pitch: from 8000 to 500 Hz it is
            // at 2000 halfway through the gate. It stays at its end through the release.
            lowpass.SetCutoff(instrument.lowpass * std::pow(instrument.lowpassEnd / instrument.lowpass, along),
                              instrument.resonance);
        }
        if (instrument.lowpass > 0.0f) value = lowpass.Process(value).low;
        samples[i] = value * envelope.Level(seconds) * instrument.volume;
    }
    return samples;
}

}  // namespace bake
