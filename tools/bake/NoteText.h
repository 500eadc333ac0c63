#pragma once

#include <string_view>
#include <vector>

namespace bake {

/// One note, or the notes of a chord, placed in beats.
struct Note {
    /// Semitones from A4; a chord has several.
    std::vector<float> pitches;
    float startBeat = 0.0f;
    float beats = 1.0f;
    float volume = 1.0f;
};

/// A line of notes as written in recipes: tokens like "C5:1", "C4+E4+G4:2@0.5" (a chord at half volume), "x:0.5"
/// (a hit at `hitPitch`) and "r:1" (a rest). A token without a length keeps the previous one. "|" marks a bar line,
/// which must fall on a whole number of bars; a note may ring across it.
struct NoteLine {
    std::vector<Note> notes;
    float beats = 0.0f;
};

/// Throws std::runtime_error naming the bad token or bar line.
NoteLine ParseNotes(std::string_view text, float hitPitch, float beatsPerBar);

/// Semitones from A4 of a name like "C#5" or "Bb3". Throws std::runtime_error for a bad name.
float ParsePitch(std::string_view name);

}  // namespace bake
