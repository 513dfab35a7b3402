/*
 * These tests run MidiInputPort and MidiOutputPort against a real JACK server, without the
 * MidiPorts layer above them. A test opens a virtual output as the source, connects an input to it
 * by its full port name, and lets a Collector gather what the input delivers. Where messages are
 * compared, connected() must succeed first, since bytes sent before the connection carries would
 * be lost. The last test looks at port listings and at a failed open instead of at traffic.
 */
#include "Collector.h"
#include "JackServer.h"

#include "MidiInputPort.h"
#include "MidiOutputPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <thread>
#include <unistd.h>

namespace trimbelo::midi {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Client names of the test's own, so that tests running side by side never meet.
class RawPorts : public ::testing::Test {
protected:
    void SetUp() override { TRIMBELO_REQUIRE_JACK(); }
    static std::string named(const std::string& stem) { return stem + std::to_string(::getpid()); }
    const std::string sourceName = named("raw-source");
    // Members are initialised in the order they are declared, so sourceName has to stay above this
    // line. With process 1234 the name is "raw-source1234:out".
    const std::string source = sourceName + ":out";
    const std::string testName = named("raw-test");
};

TEST_F(RawPorts, EveryMessageOfABufferArrivesWholeAndAlone) {
    MidiOutputPort sourcePort(MidiApi::Jack, sourceName);
    ASSERT_TRUE(sourcePort.openVirtual("out")) << sourcePort.lastError();
    MidiInputPort in(MidiApi::Jack, testName);
    integration::Collector got;
    ASSERT_TRUE(in.open(source, got.receiver())) << in.lastError();
    ASSERT_TRUE(got.connected([&] { sourcePort.send(integration::kProbeNoteOff); }));

    // One SysEx, two note-ons and a controller share this buffer. The second note-on (64, 100) has
    // no status byte of its own: running status carries 0x90 over, and the receiver must get it
    // back as a full {0x90, 64, 100}.
    const Bytes buffer = {0xF0, 0x7D, 0x01, 0x02, 0xF7, 0x90, 60, 100, 64, 100, 0xB0, 7, 90};
    ASSERT_EQ(sourcePort.send(buffer), Result::Success);
    const std::vector<Bytes> expected = {
        {0xF0, 0x7D, 0x01, 0x02, 0xF7}, {0x90, 60, 100}, {0x90, 64, 100}, {0xB0, 7, 90}};
    EXPECT_EQ(got.waitFor(4), expected);
}

// A receiver that throws, as one that cannot allocate would, must not end the program: the
// error is kept and the messages after it still arrive.
TEST_F(RawPorts, AReceiverThatThrowsIsRecordedAndTheInputCarriesOn) {
    MidiOutputPort sourcePort(MidiApi::Jack, sourceName);
    ASSERT_TRUE(sourcePort.openVirtual("out")) << sourcePort.lastError();
    MidiInputPort in(MidiApi::Jack, testName);
    integration::Collector got;
    const auto collect = got.receiver();
    ASSERT_TRUE(in.open(source, [&](std::span<const std::uint8_t> m) {
        // The length picks the outcome: {0xC0, 5} throws bad_alloc, {0xF8} throws an int, and the
        // three-byte note-on reaches the collector.
        if (m.size() == 2) {
            throw std::bad_alloc();
        }
        if (m.size() == 1) {
            throw 7; // not even an exception
        }
        collect(m);
    })) << in.lastError();
    ASSERT_TRUE(got.connected([&] { sourcePort.send(integration::kProbeNoteOff); }));

    ASSERT_EQ(sourcePort.send(Bytes{0xC0, 5}), Result::Success);
    ASSERT_EQ(sourcePort.send(Bytes{0xF8}), Result::Success);
    ASSERT_EQ(sourcePort.send(Bytes{0x90, 60, 100}), Result::Success);
    const std::vector<Bytes> expected = {{0x90, 60, 100}};
    EXPECT_EQ(got.waitFor(1), expected);
    // Checked after waitFor, because the note-on was sent last: once it is in, both throwing
    // messages have been through the receiver.
    EXPECT_NE(in.lastError().find("receiver"), std::string::npos) << in.lastError();
}

TEST_F(RawPorts, IgnoreTypesChosenByTheCaller) {
    MidiOutputPort sourcePort(MidiApi::Jack, sourceName);
    ASSERT_TRUE(sourcePort.openVirtual("out"));
    MidiInputPort in(MidiApi::Jack, testName);
    integration::Collector got;
    ASSERT_TRUE(in.open(source, got.receiver(), {.sysEx = true}));
    ASSERT_TRUE(got.connected([&] { sourcePort.send(integration::kProbeNoteOff); }));
    // The SysEx goes first in the same buffer, so if it were let through it would be collected
    // ahead of the program change and the comparison would fail.
    ASSERT_EQ(sourcePort.send(Bytes{0xF0, 0x01, 0xF7, 0xC0, 5}), Result::Success);
    const std::vector<Bytes> expected = {{0xC0, 5}};
    EXPECT_EQ(got.waitFor(1), expected);
}

TEST_F(RawPorts, OwnPortsAreNotListedAndOthersAreFoundByName) {
    MidiOutputPort other(MidiApi::Jack, named("raw-other"));
    ASSERT_TRUE(other.openVirtual("out"));
    MidiInputPort in(MidiApi::Jack, testName);
    MidiOutputPort ownOut(MidiApi::Jack, testName);
    ASSERT_TRUE(ownOut.openVirtual("loop")); // becomes "raw-test<pid>-01:loop"
    const std::string otherPort = named("raw-other") + ":out";
    ASSERT_TRUE(in.open(otherPort, [](std::span<const std::uint8_t>) {}));

    const std::vector<std::string> inputs = in.portNames();
    EXPECT_NE(std::find(inputs.begin(), inputs.end(), otherPort), inputs.end());
    for (const std::string& name : inputs) {
        // find() gives 0 only for a name that starts with testName, which also covers a client
        // that JACK renamed with a suffix.
        EXPECT_NE(name.find(testName), 0u) << name;
    }
    // Our own input port is not among the outputs' destinations either.
    for (const std::string& name : ownOut.portNames()) {
        EXPECT_NE(name.find(testName), 0u) << name;
    }
    EXPECT_EQ(in.connectedName(), otherPort);
    EXPECT_FALSE(in.open(named("raw-nobody") + ":out", [](std::span<const std::uint8_t>) {}));
    // The input was connected to otherPort until now, so a failed open also gives up the earlier
    // connection.
    EXPECT_FALSE(in.isOpen());
}

} // namespace
} // namespace trimbelo::midi
