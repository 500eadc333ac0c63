/*
 * Turns note text into notes placed in beats. ParseNotes walks the text once and keeps a running
 * beat count, which notes and rests move on and bar lines are checked against. Pitch names go
 * through ParseChord to ParsePitch, lengths and volumes through ParseNumber. Those helpers name
 * just the piece they refuse, and ParseNotes puts the whole token around their message.
 */
#include "bake/NoteText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace bake {
namespace {

constexpr int kSemitonesPerOctave = 12;
constexpr int kReferenceOctave = 4;
/// Semitones of C, D, E, F, G, A and B above C.
constexpr int kLetterSemitones[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kSemitonesFromCToA = 9;

// The whole text must be one number, so "1x" and an empty string are refused. The negated
// comparison also turns away NaN, which from_chars can read.
float ParseNumber(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !(value >= 0.0f)) {
        throw std::runtime_error("'" + std::string(text) + "' is not a number");
    }
    return value;
}

std::vector<float> ParseChord(std::string_view text, float hitPitch) {
    std::vector<float> pitches;
    while (true) {
        const std::size_t plus = text.find('+');
        // Without a plus, substr takes all that is left, which makes this the last pitch.
        const std::string_view name = text.substr(0, plus);
        pitches.push_back(name == "x" ? hitPitch : ParsePitch(name));
        if (plus == std::string_view::npos) return pitches;
        text.remove_prefix(plus + 1);
    }
}

/// A bar line that is not on a bar shows a mistake in the lengths before it.
void CheckBarLine(float beats, float beatsPerBar) {
    constexpr float kTolerance = 0.001f;
    // In 4-beat bars, 8 beats give 2 and pass, while 3.5 beats give 0.875 and throw. The tolerance
    // takes up rounding in the summed lengths.
    const float bars = beats / beatsPerBar;
    if (std::abs(bars - std::round(bars)) > kTolerance) {
        throw std::runtime_error("a bar line falls " + std::to_string(beats) + " beats in, which is not on a bar");
    }
}

}  // namespace

float ParsePitch(std::string_view name) {
    const auto bad = [&] { return std::runtime_error("'" + std::string(name) + "' is not a note name"); };
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw bad();
    // Letters run A to G but the octave starts at C.
    const int letter = (name[0] - 'A' + 5) % 7;
    int semitone = kLetterSemitones[letter];
    std::string_view rest = name.substr(1);
    if (rest[0] == '#' || rest[0] == 'b') {
        semitone += rest[0] == '#' ? 1 : -1;
        rest.remove_prefix(1);
    }
    int octave = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
    if (rest.empty() || error != std::errc{} || end != rest.data() + rest.size() || octave < 0 || octave > 9) {
        throw bad();
    }
    // For "Bb3", B is 11, the flat makes it 10 and octave 3 adds -12, so the answer is -12 + 10 -
    // 9 = -11.
    return static_cast<float>((octave - kReferenceOctave) * kSemitonesPerOctave + semitone - kSemitonesFromCToA);
}

NoteLine ParseNotes(std::string_view text, float hitPitch, float beatsPerBar) {
    NoteLine line;
    // Lives outside the loop so that a token without a length takes the previous one, even from a
    // rest. Volume starts again at 1 for each token.
    float length = 1.0f;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\n", at)) != std::string_view::npos) {
        if (text[at] == '|') {
            CheckBarLine(line.beats, beatsPerBar);
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find_first_of(" \t\n|", at), text.size());
        const std::string_view token = text.substr(at, end - at);
        at = end;
        try {
            std::string_view head = token;
            float volume = 1.0f;
            if (const std::size_t mark = head.find('@'); mark != std::string_view::npos) {
                volume = ParseNumber(head.substr(mark + 1));
                head = head.substr(0, mark);
            }
            if (const std::size_t colon = head.find(':'); colon != std::string_view::npos) {
                length = ParseNumber(head.substr(colon + 1));
                head = head.substr(0, colon);
            }
            if (length <= 0.0f) throw std::runtime_error("a length must be above 0");
            // A rest adds no note but still moves the beat on.
            if (head != "r") line.notes.push_back({ParseChord(head, hitPitch), line.beats, length, volume});
            line.beats += length;
        } catch (const std::exception& error) {
            throw std::runtime_error("note '" + std::string(token) + "': " + error.what());
        }
    }
    return line;
}

}  // namespace bake
