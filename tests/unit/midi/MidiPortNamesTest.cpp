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

TEST(MidiPortNames, OwnPortsAreThoseOfOurClientName) {
    EXPECT_TRUE(isOwnPort("Blent:comms in 130:0", "Blent"));
    EXPECT_TRUE(isOwnPort("Blent:comms out", "Blent"));
    EXPECT_TRUE(isOwnPort("Blent-01:audition", "Blent"));
    EXPECT_FALSE(isOwnPort("Blender:out", "Blent"));
    EXPECT_FALSE(isOwnPort("Blent-x:out", "Blent"));
    EXPECT_FALSE(isOwnPort("Trimbelo:Trimbelo 129:0", "Blent"));
    EXPECT_FALSE(isOwnPort("Blent", "Blent"));
    EXPECT_FALSE(isOwnPort("anything:x", ""));
    EXPECT_TRUE(isOwnPort("Blent-57:comms in", "Blent")); // PipeWire's node id
    EXPECT_FALSE(isOwnPort("Blent-:comms in", "Blent"));
}

TEST(MidiPortNames, APortIsTheSameWhateverNumberItsClientWasGiven) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Trimbelo-46:Trimbelo", "Trimbelo-53:Trimbelo", true}, // PipeWire, started again
        {"Trimbelo-01:Trimbelo", "Trimbelo-53:Trimbelo", true}, // JACK2's name, then PipeWire's
        {"Trimbelo-46:Trimbelo", "Trimbelo:Trimbelo", true},    // the first client of the name
        {"Synth:in 24:0", "Synth-2:in 30:0", true},
        {"Trimbelo-46:Trimbelo", "Trimbelo-53:Other", false}, // another port
        {"Trimbelo-46:Trimbelo", "Trimbelox-46:Trimbelo", false},
        {"Trimbelo-4x:Trimbelo", "Trimbelo-53:Trimbelo", false}, // not a number: a name
        {"-46:Trimbelo", "-53:Trimbelo", false},
        {"Trimbelo", "Trimbelo", false}, // no client
        {"Virtual Trimbelo", "Virtual Trimbelo-2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(sameClientPort(c.a, c.b), c.same);
        EXPECT_EQ(sameClientPort(c.b, c.a), c.same);
    }
    EXPECT_EQ(clientBaseName("a2j-Midi-Through-14"), "a2j-Midi-Through");
    EXPECT_EQ(clientBaseName("Synth-"), "Synth-");
}

} // namespace
} // namespace trimbelo::midi
