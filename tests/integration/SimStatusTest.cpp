/*
 * These tests run the real trimbelo-sim program and talk to it over JACK through MidiPorts, the
 * way Blent does. Most follow one path: startSim() launches the sim and waits for its ports,
 * portsToSim() selects and opens them, and a BoxConnection sends a request and waits for the
 * matching reply. What happened is then read from the reply, the monitor, the sim's output or its
 * card file. startSim() has to come before portsToSim(), which finds the sim by its listed name.
 * The SimCommandLine tests only run the program to its end and look at its exit status and error
 * text.
 */
#include "Collector.h"
#include "SimPorts.h"

#include "device/BoxConnection.h"
#include "device/Protocol.h"
#include "monitor/MidiMonitor.h"
#include "monitor/MonitoredTransport.h"

#include <condition_variable>
#include <fstream>
#include <mutex>

namespace trimbelo::integration {
namespace {

using namespace std::chrono_literals;

TEST_F(SimThroughMidiPorts, TheMonitorShowsAStatusExchangeInWords) {
    startSim({"--card-size", "64", "--firmware", "1.7", "--write-protect"});
    auto ports = portsToSim();
    MidiMonitor monitor(clock);
    MonitoredTransport tapped(*ports, monitor);
    BoxConnection connection(tapped, clock);
    // This exchange runs while the monitor is still closed, to show that traffic passes through
    // the tapped transport without being recorded.
    ASSERT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus), Result::Success);
    EXPECT_EQ(monitor.size(), 0u); // closed: nothing kept

    monitor.setOpen(true);
    ASSERT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus), Result::Success);
    const auto entries = monitor.entriesAfter(0, MonitorFilter::Box);
    // One request and one reply: a resend would add an entry and fail here.
    ASSERT_EQ(entries.size(), 2u) << monitor.text(MonitorFilter::Both);
    EXPECT_LE(entries[0].time, entries[1].time);
    const std::string text = monitor.text(MonitorFilter::Both);
    EXPECT_NE(text.find(" ms  out  box       status request  | F0 7D 43 35 40 F7\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" ms  in   box       status reply: firmware 1.7, 64 Kbit, ready, write "
                        "protected  | F0 7D 43 35 60 00 17 45 42 F7\n"),
              std::string::npos)
        << text;
}

TEST_F(SimThroughMidiPorts, AnswersAStatusRequestWithItsSettings) {
    startSim({"--card-size", "64", "--firmware", "1.7", "--write-protect"});
    auto ports = portsToSim();
    BoxConnection connection(*ports, clock);
    ASSERT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus), Result::Success);
    const Bytes& reply = connection.lastReply();
    // The decoder takes a span of fixed length, which must not be built over a shorter reply, so
    // the check comes first and ends the test if it fails.
    ASSERT_TRUE(checkReply(reply, kExpectStatus).ok());
    const StatusRecord status = decodeStatusReply(
        std::span<const std::uint8_t, kStatusReplyLength>(reply.data(), kStatusReplyLength));
    EXPECT_EQ(status.firmwareMajor, 1);
    EXPECT_EQ(status.firmwareMinor, 7);
    EXPECT_EQ(status.sizeCode, kSizeCode64Kbit);
    EXPECT_EQ(status.cardState, kCardStateReady);
    EXPECT_NE(status.writeProtected, 0);
    EXPECT_EQ(status.copyProtected, 0);
}

TEST_F(SimThroughMidiPorts, WholePortNamesAreChosenWithoutAListingAndOthersAreNot) {
    startSim({});
    // The names as a listing gives them (and as Blent stores them).
    const auto listed = portsToSim();
    const std::string in = listed->devices().inputName(listed->chosen().input);
    const std::string out = listed->devices().outputName(listed->chosen().output);
    // Only the two names are needed from here on. The ports are closed so that the second
    // MidiPorts starts without this one connected to the sim.
    listed->closeAllPorts();

    midi::MidiPorts ports(settings, prompter, portOptions());
    ports.initPorts();
    // Not whole names of other programs' ports, or the wrong way round: nothing chosen.
    for (const auto& [tryIn, tryOut] : std::vector<std::pair<std::string, std::string>>{
             {simName, simName}, {out, in}, {in, "it-blent:comms in"}, {in, "nobody:out"}}) {
        // The four pairs are a bare client name without its port, the two names swapped, our own
        // comms input as the output, and a port that does not exist.
        EXPECT_FALSE(ports.chooseCommsByName(tryIn, tryOut)) << tryIn << " / " << tryOut;
        // In the last two pairs the input name is a good one, so this also shows that a bad output
        // keeps the input from being taken.
        EXPECT_EQ(ports.devices().realInputs, 0u);
    }
    ASSERT_TRUE(ports.chooseCommsByName(in, out));
    // Just the one chosen port and the virtual box are in the list, although no buildDeviceMenus()
    // call has filled it.
    EXPECT_EQ(ports.devices().inputs, (std::vector<std::string>{in, "Virtual Trimbelo"}));
    EXPECT_EQ(ports.devices().outputs, (std::vector<std::string>{out, "Virtual Trimbelo"}));
    ASSERT_EQ(ports.openInput(), Result::Success);
    ASSERT_EQ(ports.openOutput(), Result::Success);
    BoxConnection connection(ports, clock);
    EXPECT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus), Result::Success);
}

TEST_F(SimThroughMidiPorts, AWriteComesBackByReadAndStaysInTheCardFile) {
    const std::string card = dir.file("card.bin");
    startSim({"--card", card});
    {
        // The inner block closes the connection and the ports before the sim is stopped.
        auto ports = portsToSim();
        BoxConnection connection(*ports, clock);
        // Half of these bytes are 0x80 or above, which SysEx cannot carry as they are, so the
        // round trip also tests how the data is packed into 7-bit bytes.
        const std::uint8_t data[] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x7F,
                                     0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xFF};
        ASSERT_EQ(connection.exchange(encodeWriteMemory(32, data), kExpectWrite), Result::Success);
        ASSERT_EQ(connection.exchange(encodeReadMemory(32), kExpectRead), Result::Success);
        ASSERT_TRUE(checkReply(connection.lastReply(), kExpectRead).ok());
        const auto back = decodeReadReply(std::span<const std::uint8_t, kReadReplyLength>(
            connection.lastReply().data(), kReadReplyLength));
        EXPECT_TRUE(std::equal(back.begin(), back.end(), std::begin(data)));
    }
    // stop() waits for the program to end, so the card file is read only after the sim has
    // finished with it.
    EXPECT_EQ(sim->stop(), 0);
    const std::string saved = readFile(card);
    // No --card-size was given, and the new file has 2048 bytes, which is 16 Kbit. The 16 bytes
    // written at address 32 fill offsets 32 to 47, so the next two checks look at the first and
    // the last of them.
    ASSERT_EQ(saved.size(), 2048u);
    EXPECT_EQ(static_cast<std::uint8_t>(saved[32]), 0x10);
    EXPECT_EQ(static_cast<std::uint8_t>(saved[47]), 0xFF);
}

TEST_F(SimThroughMidiPorts, AQuietBoxGivesUpAfterOneSendAndTwentyOneResends) {
    // Dropping every first request means dropping all of them, and --verbose makes the sim print
    // those it received, which is how they can be counted.
    startSim({"--drop-every", "1", "--verbose"});
    auto ports = portsToSim();
    const auto requestsSeen = [&] {
        const std::string out = sim->output();
        std::size_t n = 0;
        for (auto at = out.find("request "); at != std::string::npos;
             at = out.find("request ", at + 1)) {
            ++n;
        }
        return n;
    };
    // Until the box hears us, a request is lost on the way, not dropped by the box.
    for (int i = 0; i < 100 && requestsSeen() == 0; ++i) {
        ports->sendSysEx(encodeStatusRequest());
        std::this_thread::sleep_for(20ms);
    }
    // Gives requests still on their way time to be printed. One that showed up after the count was
    // taken would be added to the 22 expected below.
    std::this_thread::sleep_for(50ms);
    const std::size_t before = requestsSeen();
    ASSERT_GT(before, 0u) << sim->output();

    BoxConnection connection(*ports, clock);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus), Result::Failed);
    // The first send and 21 resends each wait 150 ms for a reply, so giving up takes at least 22 *
    // 150 = 3300 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 22 * 150ms);
    EXPECT_EQ(connection.lastResends(), 21);
    EXPECT_EQ(requestsSeen() - before, 22u) << sim->output();
}

TEST_F(SimThroughMidiPorts, VerboseShowsEachRequestAndReply) {
    startSim({"--verbose"});
    auto ports = portsToSim();
    BoxConnection connection(*ports, clock);
    ASSERT_EQ(connection.exchange(encodeSelectConfiguration(0), kExpectSelect), Result::Success)
        << sim->output();
    const std::string out = sim->output();
    // Directions are as the sim sees them: the request is "in" and the reply "out", the reverse of
    // what the monitor on our side shows.
    EXPECT_NE(out.find(" ms  in   box       select configuration 0  | F0 7D 43 35 41 00 F7\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(" ms  out  box       reply: select OK  | F0 7D 43 35 61 F7\n"),
              std::string::npos)
        << out;
}

// A virtual input plays the synthesiser. The virtual box comes right after the real outputs in the
// device list, so the index realOutputs selects it for comms.
TEST_F(SimThroughMidiPorts, AuditionSendsEachMessageAndNoneTurnsTheNotesOff) {
    midi::MidiInputPort synth(midi::MidiApi::Jack, "it-synth");
    Collector heard;
    ASSERT_TRUE(synth.openVirtual("in", heard.receiver()));
    midi::MidiPorts ports(settings, prompter, portOptions());
    ports.initPorts();
    ports.buildDeviceMenus();
    const auto synthIndex = midi::matchDevice(ports.devices().outputs, "it-synth:in");
    ASSERT_TRUE(synthIndex.has_value());
    const auto entry = static_cast<std::uint32_t>(*synthIndex);
    // The comms output on the virtual box, which never conflicts with an audition device.
    ports.chooseDevices(
        {0, static_cast<std::uint32_t>(ports.devices().realOutputs), kNoAuditionDevice});
    ASSERT_EQ(ports.selectAuditionDevice(entry), Result::Success);
    ASSERT_TRUE(ports.auditionOpen());
    ASSERT_TRUE(heard.connected([&] { ports.sendAudition(kProbeNoteOff); }));

    // The three note-ons go out in a single call but must reach the synthesiser as three separate
    // messages.
    const Bytes chord = {0x90, 60, 100, 0x90, 64, 100, 0x90, 67, 100};
    ASSERT_EQ(ports.sendAudition(chord), Result::Success);
    const std::vector<Bytes> notes = {{0x90, 60, 100}, {0x90, 64, 100}, {0x90, 67, 100}};
    EXPECT_EQ(heard.waitFor(3), notes);

    heard.clear();
    ASSERT_EQ(ports.selectAuditionDevice(kNoAuditionDevice), Result::Success);
    EXPECT_FALSE(ports.auditionOpen());
    // Turning the device off sends two messages on each of the 16 channels, 32 in all. The second
    // of a pair is controller 123, all notes off, at index 2 * channel + 1: 1 for channel 0 and 31
    // for channel 15.
    const std::vector<Bytes> reset = heard.waitFor(32);
    ASSERT_EQ(reset.size(), 32u);
    EXPECT_EQ(reset[1], (Bytes{0xB0, 123, 0}));
    EXPECT_EQ(reset[31], (Bytes{0xBF, 123, 0}));
    EXPECT_EQ(ports.sendAudition(chord), Result::SendDeviceNotOpen);
}

// These are plain tests without the JACK fixture, so they need only the sim's binary. Bad
// arguments end with status 2 and name the option on standard error.
TEST(SimCommandLine, HelpAndBadArguments) {
    if (kSimPath.empty()) {
        GTEST_SKIP() << "trimbelo-sim is not built";
    }
    const RunResult help = run({kSimPath, "--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("--card-removed-at N"), std::string::npos);
    const RunResult bad = run({kSimPath, "--card-size", "32"});
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_NE(bad.err.find("bad value for --card-size: 32"), std::string::npos);
    const RunResult unknown = run({kSimPath, "--fast"});
    EXPECT_EQ(unknown.exitStatus, 2);
    EXPECT_NE(unknown.err.find("unknown option: --fast"), std::string::npos);
}

TEST(SimCommandLine, ACardFileOfAnotherLengthIsRefused) {
    if (kSimPath.empty()) {
        GTEST_SKIP() << "trimbelo-sim is not built";
    }
    TempDir dir;
    { std::ofstream(dir.file("odd.bin"), std::ios::binary) << std::string(1000, '\0'); }
    // The temporary stream above is destroyed at its semicolon, so all 1000 bytes are in the file
    // before the sim opens it.
    const RunResult r = run({kSimPath, "--card", dir.file("odd.bin")});
    // The arguments themselves are well formed here, so the status is 1 and not the 2 of a bad
    // command line.
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.err.find("512, 2048 or 8192"), std::string::npos) << r.err;
}

} // namespace
} // namespace trimbelo::integration
