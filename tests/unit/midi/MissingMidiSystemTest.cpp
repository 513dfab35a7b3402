#include "MidiInputPort.h"
#include "MidiOutputPort.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace trimbelo::midi {
namespace {

// No server of this name runs: the JACK system is missing, as it is on a machine without
// MIDI. The ports must go on quietly: list nothing, open nothing, never throw.
class MissingMidiSystem : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("JACK_DEFAULT_SERVER", "trimbelo-no-such-server", 1); }
};

TEST_F(MissingMidiSystem, PortsListAndOpenNothingAndSendsFailAsNotOpen) {
    MidiInputPort in(MidiApi::Jack, "unit-midi");
    MidiOutputPort out(MidiApi::Jack, "unit-midi");
    EXPECT_TRUE(in.portNames().empty());
    EXPECT_TRUE(out.portNames().empty());
    EXPECT_FALSE(in.open(0, [](std::span<const std::uint8_t>) {}));
    EXPECT_FALSE(out.open(std::string("Trimbelo")));
    EXPECT_FALSE(out.isOpen());
    EXPECT_FALSE(out.lastError().empty());
    const std::uint8_t note[] = {0x90, 60, 100};
    EXPECT_EQ(out.send(note), Result::SendDeviceNotOpen);
    EXPECT_FALSE(jackServerRunning());
}

TEST(MidiApiChoice, NamesAndChoice) {
    EXPECT_EQ(parseApi("jack"), MidiApi::Jack);
    EXPECT_EQ(parseApi("alsa"), MidiApi::Alsa);
    EXPECT_FALSE(parseApi("JACK").has_value());
    EXPECT_EQ(apiName(MidiApi::Jack), "jack");
    EXPECT_EQ(chooseApi(MidiApi::Jack), MidiApi::Jack);
    EXPECT_EQ(chooseApi(MidiApi::Alsa), MidiApi::Alsa);
    EXPECT_EQ(chooseApi(std::nullopt), alsaAvailable() ? MidiApi::Alsa : MidiApi::Jack);
}

} // namespace
} // namespace trimbelo::midi
