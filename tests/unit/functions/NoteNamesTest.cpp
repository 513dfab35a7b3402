/*
 * Pins the naming of MIDI notes: the remainder by 12 picks the pitch class, and the octave is the
 * quotient less 2. Note 60 gives 60 / 12 - 2 = 3, hence C3.
 */
#include "functions/NoteNames.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

TEST(NoteNames, PitchClassAndOctave) {
    struct Case {
        int note;
        const char* name;
    };
    const Case cases[] = {
        {0, "C-2"},     {1, "C#/Db-2"}, {11, "B-2"},    {12, "C-1"},    {24, "C0"},
        {59, "B2"},     {60, "C3"},     {61, "C#/Db3"}, {63, "D#/Eb3"}, {66, "F#/Gb3"},
        {68, "G#/Ab3"}, {70, "A#/Bb3"}, {108, "C7"},    {127, "G8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(noteName(c.note), c.name) << c.note;
    }
    EXPECT_EQ(pitchClassName(69), "A");
    EXPECT_EQ(noteOctave(60), 3);
}

} // namespace
} // namespace trimbelo
