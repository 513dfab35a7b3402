#pragma once

#include <string>
#include <string_view>

namespace trimbelo {

// "C", "C#/Db", ... "B" for pitch class 0-11 (note mod 12).
std::string_view pitchClassName(int note);
// The octave a note is shown in: note div 12 - 2 (note 60 is C3).
int noteOctave(int note);
// Pitch class name followed by the octave: "C3", "C#/Db-1", "G8".
std::string noteName(int note);

} // namespace trimbelo
