/*
 * Checks the sound baker from note text to WAV bytes by measuring its output, with no stored
 * recordings to compare against. Rendered voices have their pitch read back by autocorrelation and
 * their level read back as loudness. Level matching changes float channels in place; these are
 * then quantised to 16-bit samples and checked again in that form. Whole recipes go through a
 * fixture whose lookup hands out its own instrument, so a test sets that instrument up before it
 * renders. Several error tests start from an input that passes and change one thing, so that the
 * failure belongs to that change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bake/Loudness.h"
#include "bake/NoteText.h"
#include "bake/SoundEvents.h"
#include "bake/SoundRenderer.h"
#include "bake/Voice.h"
#include "bake/WavFile.h"

namespace bake {
namespace {

constexpr float kA4 = 440.0f;

/// The fundamental of a steady stretch, from the strongest autocorrelation between 0.7 and 1.4 of `expected`.
float MeasureHertz(const Samples& samples, std::size_t from, std::size_t count, float expected) {
    // The range spans one octave, so neither half nor double the expected pitch can win. For 440
    // Hz the lags run from 71 to 143 samples, around a true period of 100.2.
    const auto shortest = static_cast<std::size_t>(kSampleRate / (expected * 1.4f));
    const auto longest = static_cast<std::size_t>(kSampleRate / (expected * 0.7f));
    std::vector<double> scores(longest + 2, 0.0);
    // One lag more is scored at each end, because the parabola below needs both neighbours of the
    // best lag. The highest sample read is from + count + longest, so the caller must leave that
    // much sound after its window.
    for (std::size_t lag = shortest - 1; lag <= longest + 1; ++lag) {
        for (std::size_t i = from; i < from + count; ++i) scores[lag] += samples[i] * samples[i + lag];
    }
    std::size_t best = shortest;
    for (std::size_t lag = shortest; lag <= longest; ++lag) best = scores[lag] > scores[best] ? lag : best;
    // A parabola through the peak and its neighbours finds the lag between samples.
    const double left = scores[best - 1], centre = scores[best], right = scores[best + 1];
    // Whole lags are too coarse for the tuning test: 1046.5 Hz has a period of 42.14 samples, and
    // a lag of 42 would read as 1050 Hz, 0.33% sharp. Scores of 8, 10 and 9 give 0.5 * -1 / -3, a
    // shift of 0.17 towards the higher neighbour.
    const double shift = 0.5 * (left - right) / (left - 2.0 * centre + right);
    return static_cast<float>(kSampleRate / (static_cast<double>(best) + shift));
}

// Pitches are semitones from A4, and the octave number changes at C, not at A: C4 is 9 below A4,
// B3 is 10 below, and G9 is 5 * 12 - 2 = 58 above.
TEST(NoteText, ReadsNamesLengthsChordsHitsAndVolumes) {
    const struct {
        const char* name;
        float semitones;
    } pitches[] = {{"A4", 0}, {"C4", -9}, {"C#5", 4}, {"Bb3", -11}, {"B3", -10}, {"C0", -57}, {"G9", 58}};
    for (const auto& pitch : pitches) EXPECT_EQ(ParsePitch(pitch.name), pitch.semitones) << pitch.name;

    // The arguments after the text are the pitch that "x" plays and the beats in a bar. The rest
    // fills beats 1 to 2 without becoming a note, so the bar line falls on beat 2, the chord lasts
    // until 4 and "x" until 6. Length carries over to the next token, but volume goes back to 1.
    const NoteLine line = ParseNotes("C4:0.5 E4 r:1 | C4+E4+G4:2@0.25 x", 7.0f, 2.0f);
    ASSERT_EQ(line.notes.size(), 4u);
    EXPECT_EQ(line.beats, 6.0f);
    EXPECT_EQ(line.notes[1].startBeat, 0.5f);
    EXPECT_EQ(line.notes[1].beats, 0.5f);  // a token without a length keeps the last one
    EXPECT_EQ(line.notes[2].pitches, (std::vector<float>{-9, -5, -2}));
    EXPECT_EQ(line.notes[2].startBeat, 2.0f);
    EXPECT_EQ(line.notes[2].volume, 0.25f);
    EXPECT_EQ(line.notes[3].pitches, std::vector<float>{7.0f});
    EXPECT_EQ(line.notes[3].beats, 2.0f);
    EXPECT_EQ(line.notes[3].volume, 1.0f);
}

TEST(NoteText, RejectsBadTokensAndBarLinesOffTheBar) {
    // Covers an unknown letter, a pitch without an octave, an octave above 9, lengths of zero and
    // below, a volume and a chord with nothing after their sign, and a bar line on beat 1 of a
    // 4-beat bar.
    for (const char* text : {"H4", "C", "C#", "C10", "Cx4", "C4:0", "C4:-1", "C4:1@", "C4+:1", "C4:1 | D4:1"}) {
        EXPECT_THROW(ParseNotes(text, 0.0f, 4.0f), std::runtime_error) << text;
    }
    // A note may ring across a bar line as long as the line falls on the bar.
    EXPECT_NO_THROW(ParseNotes("C4:8 | | D4:4 |", 0.0f, 4.0f));
}

TEST(Voice, EveryWavePlaysInTuneAndStartsAndEndsQuietly) {
    const struct {
        Wave wave;
        float semitones;
    } cases[] = {{Wave::sine, 0},  {Wave::triangle, 0}, {Wave::square, 0},  {Wave::saw, 0},    {Wave::fm, 0},
                 {Wave::pluck, 0}, {Wave::pluck, 15},   {Wave::pluck, -24}, {Wave::square, 24}};
    for (const auto& test : cases) {
        Instrument instrument;
        instrument.wave = test.wave;
        // The last value is the release, which follows the gate: 0.5 s held and 0.05 s released
        // make the 0.55 s, or 24255 samples, expected below.
        instrument.envelope = {0.01f, 0.0f, 1.0f, 0.05f};
        // A ratio of 1 puts the FM sidebands on multiples of the note's frequency, so the measured
        // period is still that of the note.
        instrument.fmRatio = 1.0f;
        instrument.pluckDecay = 3.0f;
        const float gate = 0.5f;
        const Samples voice = RenderVoice(instrument, test.semitones, gate, 1);
        const float expected = kA4 * std::pow(2.0f, test.semitones / 12.0f);
        const std::string label = std::to_string(static_cast<int>(test.wave)) + " at " + std::to_string(expected);
        ASSERT_EQ(voice.size(), static_cast<std::size_t>(std::ceil((gate + 0.05f) * kSampleRate))) << label;
        // Measures from 0.1 s to 0.2 s, after the 0.01 s attack and well before the gate ends.
        // Even at 110 Hz, where lags reach 573, the last sample read is 9393 of the 22050 held.
        const float hertz = MeasureHertz(voice, kSampleRate / 10, kSampleRate / 10, expected);
        // 5 cents: a pluck that drifts more than this sounds out of tune beside the others.
        EXPECT_NEAR(hertz / expected, 1.0f, 0.003f) << label;
        EXPECT_LT(std::abs(voice.front()), 0.01f) << label;
        EXPECT_LT(std::abs(voice.back()), 0.01f) << label;
    }
}

TEST(Voice, NoiseRepeatsForASeedAndBendsAndFiltersMoveThePitch) {
    Instrument noise;
    noise.wave = Wave::noise;
    // The last argument is the seed. Equal seeds must give identical samples, not just similar
    // noise.
    EXPECT_EQ(RenderVoice(noise, 0, 0.1f, 5), RenderVoice(noise, 0, 0.1f, 5));
    EXPECT_NE(RenderVoice(noise, 0, 0.1f, 5), RenderVoice(noise, 0, 0.1f, 6));

    Instrument rising;
    rising.envelope = {0.001f, 0.0f, 1.0f, 0.01f};
    rising.bend = {0.0f, 12.0f, 0.0f};
    const Samples sweep = RenderVoice(rising, 0, 1.0f, 1);
    // The tolerance is 2% here, against 0.3% for steady notes, because the pitch keeps moving
    // inside the window.
    EXPECT_NEAR(MeasureHertz(sweep, 0, 2000, kA4) / kA4, 1.0f, 0.02f);
    // Starting 2200 samples before the gate ends leaves 200 after the window for the lags, which
    // reach 72 at 880 Hz, so the release is not touched.
    EXPECT_NEAR(MeasureHertz(sweep, kSampleRate - 2200, 2000, 2 * kA4) / (2 * kA4), 1.0f, 0.02f);

    // A low-pass far under the note takes most of its energy away.
    Instrument muffled = rising;
    // Without the bend both renders hold a steady 880 Hz, more than three octaves above the 100 Hz
    // cutoff, and differ in the filter alone.
    muffled.bend.clear();
    muffled.wave = Wave::saw;
    const Samples open = RenderVoice(muffled, 12, 0.2f, 1);
    muffled.lowpass = 100.0f;
    const Samples closed = RenderVoice(muffled, 12, 0.2f, 1);
    EXPECT_LT(MeasureLoudness({closed}), MeasureLoudness({open}) - 20.0f);
}

TEST(Voice, InstrumentChecksNameTheField) {
    // Changes one default instrument and returns the error text before its first colon, which is
    // the field's name. A message without a colon comes back whole.
    const auto fieldOfError = [](auto change) {
        Instrument instrument;
        change(instrument);
        try {
            CheckInstrument(instrument);
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            return message.substr(0, message.find(':'));
        }
        return std::string("accepted");
    };
    // The defaults must pass, or the cases below could fail on a field they did not change.
    EXPECT_EQ(fieldOfError([](Instrument&) {}), "accepted");
    EXPECT_EQ(fieldOfError([](Instrument& i) { i.envelope = {0.1f, 0.1f, 1.5f, 0.1f}; }), "envelope");
    EXPECT_EQ(fieldOfError([](Instrument& i) { i.envelope = {0.1f, 0.1f}; }), "envelope");
    EXPECT_EQ(fieldOfError([](Instrument& i) { i.bend = {1.0f}; }), "bend");
    EXPECT_EQ(fieldOfError([](Instrument& i) { i.duty = 1.0f; }), "duty");
    EXPECT_EQ(fieldOfError([](Instrument& i) { i.lowpassEnd = 500.0f; }), "lowpassEnd");
    EXPECT_EQ(fieldOfError([](Instrument& i) { i.pitch = "Q2"; }), "pitch");
}

// Starts at phase zero; `gain` is the peak and may exceed 1, as the thump below needs.
Samples Tone(float hertz, float seconds, float gain) {
    Samples samples(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = gain * std::sin(2.0f * kPi * hertz * static_cast<float>(i) / kSampleRate);
    }
    return samples;
}

TEST(Loudness, MatchingReachesTheTargetUnderTheCeilingForQuietLoudAndPeakySounds) {
    // The clicks stand 39 dB above the tone (0.9 against 0.01), so one gain that keeps them under
    // the ceiling leaves the tone just as far below.
    Samples spikes = Tone(440.0f, 0.5f, 0.01f);
    for (std::size_t i = 0; i < spikes.size(); i += 2000) spikes[i] = 0.9f;  // clicks far above the tone
    Samples thump = Tone(60.0f, 0.3f, 3.0f);
    thump.resize(kSampleRate, 0.0f);  // a long silence must not count against the sound
    const Channels cases[] = {
        {Tone(440.0f, 0.2f, 0.004f)}, {thump}, {spikes}, {Tone(300.0f, 1.0f, 0.5f), Tone(500.0f, 1.0f, 0.1f)}};
    for (const LevelTarget& target : {kEffectLevel, kMusicLevel}) {
        // Taken by value because MatchLevel works in place, and the second target must start from
        // the untouched sound.
        for (Channels channels : cases) {
            MatchLevel(channels, target);
            const Pcm pcm = Quantise(channels);
            EXPECT_NO_THROW(CheckLevels(pcm, target)) << channels[0].size();
            EXPECT_LE(GainToDecibels(PeakOf(channels)), target.ceiling);
        }
    }
    // No gain brings silence up to a target, so it has to be an error.
    Channels silent{Samples(1000, 0.0f)};
    EXPECT_THROW(MatchLevel(silent, kEffectLevel), std::runtime_error);
}

TEST(Loudness, CheckRejectsClippedOverCeilingAndOffTargetFiles) {
    Channels matched{Tone(440.0f, 0.5f, 0.5f)};
    MatchLevel(matched, kEffectLevel);
    const Pcm good = Quantise(matched);
    EXPECT_NO_THROW(CheckLevels(good, kEffectLevel));

    Pcm clipped = good;
    clipped.samples[100] = -32768;
    Pcm overCeiling = good;
    overCeiling.samples[100] = 31000;  // about -0.5 dBFS
    Pcm quiet = good;
    // Halving lowers the level by 6 dB and keeps the peak under the ceiling, so only the loudness
    // can be refused.
    for (std::int16_t& sample : quiet.samples) sample = static_cast<std::int16_t>(sample / 2);
    for (const Pcm& bad : {clipped, overCeiling, quiet}) {
        EXPECT_THROW(CheckLevels(bad, kEffectLevel), std::runtime_error);
    }
}

TEST(WavFile, HeaderDescribesTheSamples) {
    const Pcm pcm{2, {1, -1, 300, -300}};
    const std::string bytes = EncodeWav(pcm);
    // Two channels of two interleaved 16-bit samples are 8 bytes after the 44-byte header.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        // Goes from the highest byte down, as WAV numbers are little-endian. The cast stops a byte
        // of 0x80 or more from being sign-extended over the others.
        for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(word(4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // The channel count is 16 bits wide, so the mask drops the two bytes of the next field.
    EXPECT_EQ(word(22) & 0xffff, 2u);                         // channels
    EXPECT_EQ(word(24), 44100u);                              // sample rate
    EXPECT_EQ(word(28), 44100u * 4u);                         // bytes a second
    EXPECT_EQ(word(40), 8u);                                  // data size
    EXPECT_EQ(static_cast<unsigned char>(bytes[46]), 0xffu);  // -1, little-endian
}

/// Recipes for the renderer, with one sine instrument called "tone".
struct RenderFixture : testing::Test {
    Instrument tone;
    // Returns the address of the fixture's own instrument, so an envelope set inside a test is the
    // one rendered. Null means that the name is unknown.
    InstrumentLookup lookup = [this](const std::string& name) { return name == "tone" ? &tone : nullptr; };

    static SoundRecipe Recipe(float tempo, std::vector<Layer> layers) {
        SoundRecipe recipe;
        recipe.tempo = tempo;
        recipe.layers = std::move(layers);
        return recipe;
    }
};

TEST_F(RenderFixture, MusicIsWholeBarsLongAndItsLastNoteRingsIntoTheStart) {
    tone.envelope = {0.001f, 0.0f, 1.0f, 0.5f};
    // 40 beats at 120 a minute: 10 bars, 20 seconds. The last note is held to the end and then released.
    SoundRecipe recipe = Recipe(120.0f, {{.instrument = "tone", .notes = "r:39 A4:1"}});
    const Channels music = RenderSound(recipe, lookup, true);
    ASSERT_EQ(music.size(), 2u);
    ASSERT_EQ(music[0].size(), static_cast<std::size_t>(20 * kSampleRate));
    // The piece opens with 39 beats of rest, so sound in its first 45 ms can only be the 0.5 s
    // release wrapped round from the end.
    EXPECT_GT(PeakOf({Samples(music[0].begin(), music[0].begin() + 2000)}), 0.1f);
    // The seam is no bigger than the step between neighbouring samples of a 440 Hz sine.
    EXPECT_LT(std::abs(music[0].back() - music[0].front()), 0.1f);

    recipe.layers[0].notes = "r:38 A4:1";
    EXPECT_THROW(RenderSound(recipe, lookup, true), std::runtime_error);  // not on a bar
    // Four beats are a whole bar, so here only the length of 2 s is refused.
    recipe.layers[0].notes = "r:3 A4:1";
    EXPECT_THROW(RenderSound(recipe, lookup, true), std::runtime_error);  // too short to loop
}

TEST_F(RenderFixture, EffectsLayerPatternsAndEndWhenTheirLastSoundDiesAway) {
    tone.envelope = {0.001f, 0.0f, 1.0f, 0.1f};
    // At 600 beats a minute a beat is 0.1 s. The layer starts on beat 1 and the pattern is 2 beats
    // long, so its two plays sound on beats 1 and 3.
    SoundRecipe recipe = Recipe(600.0f, {{.instrument = "tone", .play = {"a", "a"}, .start = 1.0f}});
    recipe.patterns.insert({"a", "A4:1 r:1"});
    const Channels effect = RenderSound(recipe, lookup, false);
    ASSERT_EQ(effect.size(), 1u);
    // Starts at 0.1 s and 0.3 s, each held 0.1 s and released over 0.1 s; the tail under -70 dB is cut.
    EXPECT_GT(effect[0].size(), static_cast<std::size_t>(0.45f * kSampleRate));
    EXPECT_LT(effect[0].size(), static_cast<std::size_t>(0.5f * kSampleRate));
    EXPECT_EQ(effect[0].back(), 0.0f);
    EXPECT_LT(PeakOf({Samples(effect[0].begin(), effect[0].begin() + kSampleRate / 10)}), 1e-6f);

    const auto placeOfError = [&](SoundRecipe bad) {
        try {
            RenderSound(bad, lookup, false);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    SoundRecipe unknown = recipe;
    unknown.layers[0].instrument = "drum";
    EXPECT_EQ(placeOfError(unknown), "layers: [0]: no instrument 'drum'");
    SoundRecipe missing = recipe;
    missing.layers[0].play = {"b"};
    EXPECT_EQ(placeOfError(missing), "layers: [0]: no pattern 'b'");
    SoundRecipe both = recipe;
    both.layers[0].notes = "A4";
    EXPECT_EQ(placeOfError(both), "layers: [0]: give either notes or play");
}

TEST(SoundEvents, ValuesCountUpAndNamesAreUnique) {
    const std::string good = R"([{"id": "BTN", "value": 0, "event": "btn_SE"},
                                  {"id": "GET_COIN", "value": 1, "event": "get coin SE", "music": false}])";
    EXPECT_EQ(ReadSoundEvents(good)[1].event, "get coin SE");
    // In turn: values that do not start at 0, a repeated event, a repeated id, a slash in an event
    // name, and a key that is not known.
    for (const char* bad :
         {R"([{"id": "BTN", "value": 1, "event": "btn_SE"}])",
          R"([{"id": "A", "value": 0, "event": "x"}, {"id": "B", "value": 1, "event": "x"}])",
          R"([{"id": "A", "value": 0, "event": "x"}, {"id": "A", "value": 1, "event": "y"}])",
          R"([{"id": "A", "value": 0, "event": "a/b"}])", R"([{"id": "A", "value": 0, "event": "x", "loop": true}])"}) {
        EXPECT_ANY_THROW(ReadSoundEvents(bad)) << bad;
    }
}

}  // namespace
}  // namespace bake
