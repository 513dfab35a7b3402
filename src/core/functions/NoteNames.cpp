/*
 * Names MIDI notes by splitting a number into pitch class and octave.
 */
#include "functions/NoteNames.h"

#include <array>

namespace trimbelo {

namespace {
constexpr std::array<std::string_view, 12> kPitchClasses{
    "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab", "A", "A#/Bb", "B"};

int floorMod12(int note) {
    // The remainder keeps the sign in C++: -1 % 12 is -1, and adding 12 gives 11, a valid index.
    return ((note % 12) + 12) % 12;
}
} // namespace

std::string_view pitchClassName(int note) {
    return kPitchClasses[static_cast<std::size_t>(floorMod12(note))];
}

int noteOctave(int note) {
    return (note - floorMod12(note)) / 12 - 2;
}

std::string noteName(int note) {
    return std::string(pitchClassName(note)) + std::to_string(noteOctave(note));
}

} // namespace trimbelo
