/*
 * Checks the string rules that decide whether two MIDI port names mean one device and whether a
 * port belongs to a given client.
 */
#include "MidiPortNames.h"

#include <gtest/gtest.h>

namespace trimbelo::midi {
namespace {

// Only an ending of space, number, colon, number is cut, so "Port 2" and "Odd 1:x" stay whole. A
// synth that moves from 24:0 to 28:0 is thus still recognised.
TEST(MidiPortNames, AlsaAddressIsLeftOutOfTheComparison) {
    EXPECT_EQ(withoutAlsaAddress("Synth:Synth MIDI 1 24:0"), "Synth:Synth MIDI 1");
    EXPECT_EQ(withoutAlsaAddress("system:midi_capture_1"), "system:midi_capture_1");
    EXPECT_EQ(withoutAlsaAddress("Port 2"), "Port 2");
    EXPECT_EQ(withoutAlsaAddress("Odd 1:x"), "Odd 1:x");
    EXPECT_EQ(withoutAlsaAddress("Virtual Trimbelo"), "Virtual Trimbelo");
    EXPECT_TRUE(sameDevice("Synth:Synth MIDI 1 24:0", "Synth:Synth MIDI 1 28:0"));
    EXPECT_TRUE(sameDevice("Trimbelo:Trimbelo", "Trimbelo:Trimbelo"));
    EXPECT_FALSE(sameDevice("Synth:Synth MIDI 1 24:0", "Synth:Synth MIDI 2 24:1"));
}

// The client name must be followed by a colon, or by a dash, digits and a colon: "Blent-01:"
// counts, "Blent-x:" does not. An empty client name owns nothing.
TEST(MidiPortNames, OwnPortsAreThoseOfOurClientName) {
    EXPECT_TRUE(isOwnPort("Blent:comms in 130:0", "Blent"));
    EXPECT_TRUE(isOwnPort("Blent:comms out", "Blent"));
    EXPECT_TRUE(isOwnPort("Blent-01:audition", "Blent"));
    EXPECT_FALSE(isOwnPort("Blender:out", "Blent"));
    EXPECT_FALSE(isOwnPort("Blent-x:out", "Blent"));
    EXPECT_FALSE(isOwnPort("Trimbelo:Trimbelo 129:0", "Blent"));
    EXPECT_FALSE(isOwnPort("Blent", "Blent"));
    EXPECT_FALSE(isOwnPort("anything:x", ""));
}

} // namespace
} // namespace trimbelo::midi
