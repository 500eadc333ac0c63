#pragma once

#include <string>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/fields/OrderedMap.h"

namespace bake {

/// The shape of an instrument's oscillator.
enum class Wave { sine, triangle, square, saw, noise, fm, pluck };
ENGINE_ENUM_NAMES(Wave, sine, triangle, square, saw, noise, fm, pluck)

/// How one note of an instrument sounds: oscillator, envelope, pitch movement, filters and colour.
struct Instrument {
    Wave wave = Wave::sine;
    /// Square only: the part of each period that is high.
    float duty = 0.5f;
    /// Attack, decay and release in seconds, and the sustain level between 0 and 1.
    std::vector<float> envelope = {0.005f, 0.1f, 0.7f, 0.1f};
    /// Semitones added to the pitch, moving from the first to the second over the seconds of the third.
    std::vector<float> bend;
    /// Rate in hertz and depth in semitones.
    std::vector<float> vibrato;
    /// Cut-off frequencies in hertz; 0 leaves the filter out.
    float lowpass = 0.0f;
    float highpass = 0.0f;
    /// Where the low-pass cut-off ends up by the end of the note's length; 0 keeps it still.
    float lowpassEnd = 0.0f;
    float resonance = 0.707f;
    /// FM only: modulator frequency over carrier frequency, modulation depth, and the seconds over which the depth
    /// falls to a third (0 keeps it).
    float fmRatio = 2.0f;
    float fmIndex = 2.0f;
    float fmDecay = 0.0f;
    /// Pluck only: seconds for a string to fall by 60 dB, and how much of its brightness it keeps, 0 to 1.
    float pluckDecay = 1.0f;
    float brightness = 0.5f;
    /// White noise mixed into the oscillator, 0 to 1.
    float noise = 0.0f;
    /// Cents between two slightly detuned copies of the oscillator; 0 plays one.
    float detune = 0.0f;
    /// Saturation: 0 leaves the wave clean.
    float drive = 0.0f;
    float volume = 1.0f;
    /// The pitch of the hit "x" in note text.
    std::string pitch = "C4";

    ENGINE_FIELDS(wave, duty, envelope, bend, vibrato, lowpass, highpass, lowpassEnd, resonance, fmRatio, fmIndex,
                  fmDecay, pluckDecay, brightness, noise, detune, drive, volume, pitch)
};

/// One instrument playing a line of notes, or a list of named patterns one after another.
struct Layer {
    std::string instrument;
    std::string notes;
    std::vector<std::string> play;
    /// Beats of silence before the layer starts.
    float start = 0.0f;
    /// How often the whole line is played.
    int repeat = 1;
    float transpose = 0.0f;
    float volume = 1.0f;
    /// Music only: -1 is left, 1 is right.
    float pan = 0.0f;

    ENGINE_FIELDS(instrument, notes, play, start, repeat, transpose, volume, pan)
};

/// One sound event: layers over a common tempo, with an optional echo.
struct SoundRecipe {
    float tempo = 120.0f;
    int beatsPerBar = 4;
    engine::OrderedMap<std::string, std::string> patterns;
    std::vector<Layer> layers;
    /// Delay in seconds and the part of the signal that each repeat keeps.
    std::vector<float> echo;

    ENGINE_FIELDS(tempo, beatsPerBar, patterns, layers, echo)
};

/// A recipe file: instruments that its sounds may use beside the shared ones, and sounds by event name.
struct SoundFile {
    engine::OrderedMap<std::string, Instrument> instruments;
    engine::OrderedMap<std::string, SoundRecipe> sounds;

    ENGINE_FIELDS(instruments, sounds)
};

/// The shared instruments.
struct InstrumentFile {
    engine::OrderedMap<std::string, Instrument> instruments;

    ENGINE_FIELDS(instruments)
};

}  // namespace bake
