/*
 * Renders a recipe in three stages: each layer is resolved into one line of notes, each pitch of a
 * note is rendered as a voice and mixed in at its start, and the finished mix gets its echo and
 * its end. Effects are trimmed where they die away, and music is folded into a loop of its written
 * length. Errors gather their place on the way up, from the note token through the pattern to the
 * layer.
 */
#include "bake/SoundRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bake/NoteText.h"
#include "bake/Voice.h"

namespace bake {
namespace {

/// Loops must be long enough not to tire the ear and short enough to stay small.
constexpr float kShortestLoopSeconds = 20.0f;
constexpr float kLongestLoopSeconds = 40.0f;
constexpr float kSecondsPerMinute = 60.0f;
/// An effect's tail is cut where it has fallen this far below its peak.
constexpr float kTailFloorDecibels = -70.0f;
/// The last moment of an effect fades out over this long, so that a cut tail cannot click.
constexpr float kEndFadeSeconds = 0.005f;
/// Echoes are followed until they have fallen by this much.
constexpr float kEchoFloorDecibels = -60.0f;
// Measured in bars, as in the bar line check of the note text.
constexpr float kBeatTolerance = 0.001f;

std::runtime_error At(const std::string& place, const std::string& message) {
    return std::runtime_error(place + ": " + message);
}

/// A layer's notes, repeats and start offset resolved into one line.
NoteLine LayerLine(const SoundRecipe& recipe, const Layer& layer, const Instrument& instrument) {
    // Equal answers mean that both are given or both are missing, and either is refused.
    if (layer.notes.empty() == layer.play.empty()) throw std::runtime_error("give either notes or play");
    if (layer.repeat < 1) throw std::runtime_error("repeat must be at least 1");
    const float hit = ParsePitch(instrument.pitch);
    const auto bar = static_cast<float>(recipe.beatsPerBar);
    NoteLine once;
    if (!layer.notes.empty()) {
        once = ParseNotes(layer.notes, hit, bar);
    } else {
        for (const std::string& name : layer.play) {
            const auto pattern = recipe.patterns.find(name);
            if (pattern == recipe.patterns.end()) throw std::runtime_error("no pattern '" + name + "'");
            NoteLine part;
            try {
                // Each pattern is parsed by itself, so its bar lines count from its own start and
                // a note length does not carry over from the pattern before.
                part = ParseNotes(pattern->second, hit, bar);
            } catch (const std::exception& error) {
                throw std::runtime_error("pattern '" + name + "': " + error.what());
            }
            for (Note& note : part.notes) note.startBeat += once.beats;
            once.notes.insert(once.notes.end(), part.notes.begin(), part.notes.end());
            once.beats += part.beats;
        }
    }
    // The line begins at the start offset and grows by one pass at a time. With a start of 4, a
    // pass of 8 beats and 2 repeats, the notes shift by 4 and then by 12, and the line ends at
    // beat 20.
    NoteLine line{.beats = layer.start};
    for (int pass = 0; pass < layer.repeat; ++pass) {
        for (Note note : once.notes) {
            note.startBeat += line.beats;
            line.notes.push_back(note);
        }
        line.beats += once.beats;
    }
    return line;
}

void MixInto(Samples& mix, const Samples& voice, std::size_t start, float gain) {
    // The mix grows to fit, so voices may come in any order and ring past the last written beat.
    if (mix.size() < start + voice.size()) mix.resize(start + voice.size(), 0.0f);
    for (std::size_t i = 0; i < voice.size(); ++i) mix[start + i] += gain * voice[i];
}

void AddEcho(Samples& samples, const std::vector<float>& echo) {
    const auto delay = static_cast<std::size_t>(echo[0] * kSampleRate);
    const float keep = echo[1];
    // Keeping 0.5 loses about 6.02 dB per repeat, so -60 / -6.02 rounds up to 10 repeats. The part
    // kept must lie between 0 and 1, as RenderSound checks: at 1 the loss is 0 dB and the division
    // has no answer.
    const auto repeats = static_cast<std::size_t>(std::ceil(kEchoFloorDecibels / GainToDecibels(keep)));
    samples.resize(samples.size() + delay * repeats, 0.0f);
    // Runs forwards so that the sample read has its own echo already, which makes one pass produce
    // the whole chain of repeats.
    for (std::size_t i = delay; i < samples.size(); ++i) samples[i] += keep * samples[i - delay];
}

void FoldIntoLoop(Samples& samples, std::size_t loopLength) {
    // The remainder wraps a tail of any length, even one longer than the loop. In a loop of 882000
    // samples, sample 882100 is added to sample 100.
    for (std::size_t i = loopLength; i < samples.size(); ++i) samples[i % loopLength] += samples[i];
    samples.resize(loopLength, 0.0f);
}

void TrimTail(Channels& channels) {
    float peak = 0.0f;
    std::size_t end = 0;
    for (const Samples& channel : channels) {
        for (float value : channel) peak = std::max(peak, std::abs(value));
    }
    // The floor is relative to the peak, since levels are not matched yet: a peak of 0.5 puts it
    // near 0.00016. In a silent sound both are 0, no sample lies above the floor and the channels
    // end up empty.
    const float floor = peak * DecibelsToGain(kTailFloorDecibels);
    for (const Samples& channel : channels) {
        for (std::size_t i = 0; i < channel.size(); ++i) {
            if (std::abs(channel[i]) > floor) end = std::max(end, i + 1);
        }
    }
    const auto fade = std::min(end, static_cast<std::size_t>(kEndFadeSeconds * kSampleRate));
    for (Samples& channel : channels) {
        channel.resize(end, 0.0f);
        // Counts back from the end: the last sample becomes 0 and the gain rises by 1/220 per
        // step. Taking the smaller of fade and end keeps a very short sound from being read before
        // its start.
        for (std::size_t i = 0; i < fade; ++i) channel[end - 1 - i] *= static_cast<float>(i) / fade;
    }
}

/// Every voice of a sound gets its own noise, and the same one on every bake.
std::uint32_t SeedOf(std::size_t layer, std::size_t note, std::size_t pitch) {
    constexpr std::size_t kNotesPerLayer = 7919;  // a prime, so that layers do not line up
    constexpr std::size_t kPitchesPerNote = 31;
    // Layer 1, note 0, pitch 0 gives 7919 * 31 + 1 = 245490. A chord of more than 31 pitches would
    // share seeds with the next note.
    return static_cast<std::uint32_t>((layer * kNotesPerLayer + note) * kPitchesPerNote + pitch + 1u);
}

}  // namespace

Channels RenderSound(const SoundRecipe& recipe, const InstrumentLookup& instruments, bool music) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(recipe.tempo > 0.0f)) throw At("tempo", "must be above 0");
    if (recipe.beatsPerBar < 1) throw At("beatsPerBar", "must be at least 1");
    if (recipe.layers.empty()) throw At("layers", "a sound needs at least one layer");
    if (!recipe.echo.empty() &&
        (recipe.echo.size() != 2 || !(recipe.echo[0] > 0.0f) || !(recipe.echo[1] > 0.0f) || !(recipe.echo[1] < 1.0f))) {
        throw At("echo", "must be [seconds above 0, part kept between 0 and 1]");
    }
    const float secondsPerBeat = kSecondsPerMinute / recipe.tempo;
    Channels channels(music ? 2 : 1);
    float beats = 0.0f;
    for (std::size_t index = 0; index < recipe.layers.size(); ++index) {
        const Layer& layer = recipe.layers[index];
        const std::string place = "layers: [" + std::to_string(index) + "]";
        const Instrument* instrument = instruments(layer.instrument);
        if (!instrument) throw At(place, "no instrument '" + layer.instrument + "'");
        if (layer.pan < -1.0f || layer.pan > 1.0f) throw At(place, "pan must lie between -1 and 1");
        NoteLine line;
        try {
            line = LayerLine(recipe, layer, *instrument);
        } catch (const std::exception& error) {
            throw At(place, error.what());
        }
        // The longest layer sets the length, counted in written beats with rests included, not in
        // samples that ring on.
        beats = std::max(beats, line.beats);
        // Equal-power panning keeps a layer as loud wherever it stands.
        const float angle = (layer.pan + 1.0f) * kPi / 4.0f;
        // In the middle both sides are about 0.707; at -1 they are 1 and 0. The squares add up to
        // 1 throughout.
        const float sides[] = {std::cos(angle), std::sin(angle)};
        for (std::size_t n = 0; n < line.notes.size(); ++n) {
            const Note& note = line.notes[n];
            // Each start is worked out from its beat, not from the note before, so rounding does
            // not pile up. At tempo 120, beat 3 lands on sample 66150.
            const auto start = static_cast<std::size_t>(std::lround(note.startBeat * secondsPerBeat * kSampleRate));
            for (std::size_t p = 0; p < note.pitches.size(); ++p) {
                const Samples voice = RenderVoice(*instrument, note.pitches[p] + layer.transpose,
                                                  note.beats * secondsPerBeat, SeedOf(index, n, p));
                const float gain = note.volume * layer.volume;
                for (std::size_t c = 0; c < channels.size(); ++c) {
                    MixInto(channels[c], voice, start, music ? gain * sides[c] : gain);
                }
            }
        }
    }
    // The echo has to come before the ending, so that its repeats are trimmed with an effect or
    // folded into the loop with music.
    if (!recipe.echo.empty()) {
        for (Samples& channel : channels) AddEcho(channel, recipe.echo);
    }
    if (!music) {
        TrimTail(channels);
        return channels;
    }
    const float bars = beats / static_cast<float>(recipe.beatsPerBar);
    if (std::abs(bars - std::round(bars)) > kBeatTolerance) {
        throw At("layers", "music must end on a bar line, but it is " + std::to_string(bars) + " bars long");
    }
    // At tempo 120, 16 bars of 4 beats are 64 beats or 32 seconds, which passes and gives a loop
    // of 1411200 samples.
    const float seconds = beats * secondsPerBeat;
    if (seconds < kShortestLoopSeconds || seconds > kLongestLoopSeconds) {
        throw At("layers", "music must loop after 20 to 40 seconds, not " + std::to_string(seconds));
    }
    const auto loopLength = static_cast<std::size_t>(std::lround(seconds * kSampleRate));
    for (Samples& channel : channels) {
        channel.resize(std::max(channel.size(), loopLength), 0.0f);
        FoldIntoLoop(channel, loopLength);
    }
    return channels;
}

}  // namespace bake
