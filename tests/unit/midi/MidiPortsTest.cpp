/*
 * Takes MidiPorts through listing, opening, choosing, sending and shutdown with no real MIDI port
 * in reach. The fixtures point JACK at a server that does not run, and started() does the listing,
 * after which each test opens ports or changes the choice. Replies come from the built-in virtual
 * box, whose card lies in a temporary folder. Settings and prompter belong to the fixture, so
 * stored choices and reported messages can be checked after a shutdown or a second start.
 */
#include "MidiPorts.h"
#include "VirtualTrimbelo.h"

#include "FakeAuditionSynth.h"
#include "FakeClock.h"
#include "RecordingPrompter.h"

#include "device/BoxConnection.h"
#include "device/Protocol.h"
#include "settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace trimbelo::midi {
namespace {

// The ports on a machine without a MIDI system (a JACK server that does not run): only
// the built-in virtual devices are there, which must do everything the real ones do.
class MidiPortsWithoutMidi : public ::testing::Test {
protected:
    // Fills the options but builds no ports, so a derived fixture or a test can still change them
    // before started().
    void SetUp() override {
        ::setenv("JACK_DEFAULT_SERVER", "trimbelo-no-such-server", 1);
        // Process id and test name together keep tests that run side by side out of each other's
        // card file.
        dir = std::filesystem::temp_directory_path() /
              ("midiports-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id would hold a card, and the
        // first start would not be one.
        std::filesystem::remove_all(dir);
        options.api = MidiApi::Jack;
        // The "data" folder is left uncreated on purpose: opening the ports has to make it along
        // with the card file.
        options.virtualCardPath = (dir / "data" / "virtual-card.bin").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Settings must be written before this call, because the stored choices are settled by the
    // time it returns. NoMidiDevice is the expected result and no failure: the menus still hold
    // the virtual devices. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::unique_ptr<MidiPorts> started() {
        auto ports = std::make_unique<MidiPorts>(settings, prompter, options);
        EXPECT_EQ(ports->initPorts(), Result::Success);
        EXPECT_EQ(ports->buildDeviceMenus(), Result::NoMidiDevice);
        return ports;
    }

    std::filesystem::path dir;
    // Shared by all ports started in one test, so what one of them stores at shutdown is what the
    // next one reads.
    MemorySettingsStore settings;
    testing::RecordingPrompter prompter;
    MidiPorts::Options options;
};

// With nothing stored, the virtual box is chosen for input and output and the audition stays at
// "(none)". Opening then gives two open ports and no message, and a note is refused by both ways
// to the audition output.
TEST_F(MidiPortsWithoutMidi, FirstStartOffersTheVirtualBoxAndNoAudition) {
    auto ports = started();
    const DeviceMenus menus = ports->menus();
    ASSERT_EQ(menus.input.size(), 1u);
    EXPECT_EQ(menus.input[0].text, "Virtual Trimbelo");
    EXPECT_TRUE(menus.input[0].checked);
    ASSERT_EQ(menus.output.size(), 1u);
    EXPECT_TRUE(menus.output[0].checked);
    ASSERT_EQ(menus.audition.size(), 1u);
    EXPECT_EQ(menus.audition[0].text, "(none)");
    EXPECT_TRUE(menus.audition[0].checked);

    ports->openAllPorts();
    // The streamed text is evaluated only if the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().front();
    EXPECT_TRUE(ports->inputOpen());
    EXPECT_TRUE(ports->outputOpen());
    EXPECT_FALSE(ports->auditionOpen());
    const std::uint8_t note[] = {0x90, 60, 100};
    EXPECT_EQ(ports->sendAudition(note), Result::SendDeviceNotOpen);
    EXPECT_EQ(ports->auditionSink().send(note), Result::SendDeviceNotOpen);
    // The card file was made in the user's data folder: a formatted, empty 16 Kbit card.
    EXPECT_EQ(std::filesystem::file_size(options.virtualCardPath), 2048u);
}

TEST_F(MidiPortsWithoutMidi, TheExchangeReachesTheVirtualBoxAndItsCardIsKept) {
    {
        // The block ends the connection and the ports before the file is read. The connection is
        // declared after the ports and the clock it is built on, so it is destroyed before them.
        auto ports = started();
        ports->openAllPorts();
        SteadyClock clock;
        BoxConnection connection(*ports, clock);
        ASSERT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus), Result::Success);
        EXPECT_TRUE(checkReply(connection.lastReply(), kExpectStatus).ok());

        const std::uint8_t data[] = {1, 2, 3, 4};
        ASSERT_EQ(connection.exchange(encodeWriteMemory(100, data), kExpectWrite), Result::Success);
        ASSERT_EQ(connection.exchange(encodeSelectConfiguration(0), kExpectSelect),
                  Result::Success);
        ports->shutdownPorts();
    }
    std::ifstream in(options.virtualCardPath, std::ios::binary);
    Bytes card((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An ASSERT, since the iterators below would run past the end of a shorter file. Card address
    // 100 is also offset 100 in the file.
    ASSERT_EQ(card.size(), 2048u);
    EXPECT_EQ(Bytes(card.begin() + 100, card.begin() + 104), (Bytes{1, 2, 3, 4}));
}

// One status request must give exactly one callback, holding the whole reply in one piece from its
// 0xF0 on.
TEST_F(MidiPortsWithoutMidi, ShortMessagesOnTheCommsInputAreIgnored) {
    auto ports = started();
    ports->openAllPorts();
    std::vector<Bytes> got;
    // The reply comes on the box's own thread, so the callback and the test both lock this before
    // they touch the list.
    std::mutex m;
    ports->setReceiveCallback([&](std::span<const std::uint8_t> msg) {
        const std::lock_guard lock(m);
        got.emplace_back(msg.begin(), msg.end());
    });
    ASSERT_EQ(ports->sendSysEx(encodeStatusRequest()), Result::Success);
    // Flushed before the lock is taken: the callback needs the same mutex, so waiting for it with
    // the mutex held could block for ever.
    ports->flushReceived();
    const std::lock_guard lock(m);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].front(), 0xF0);
    EXPECT_EQ(got[0].size(), kStatusReplyLength);
}

// A closed input differs from a missing one: the request is still sent with Success, and only the
// reply is dropped. A closed output refuses the send itself.
TEST_F(MidiPortsWithoutMidi, RepliesOnlyReachAnOpenVirtualInput) {
    auto ports = started();
    ports->openAllPorts();
    ports->closeInput();
    int calls = 0;
    ports->setReceiveCallback([&](std::span<const std::uint8_t>) { ++calls; });
    ASSERT_EQ(ports->sendSysEx(encodeStatusRequest()), Result::Success);
    // Flushes the box directly, as its input end is closed. Without this, a count of zero could
    // just mean that the reply was still on its way.
    ports->builtInBox()->box().flushReceived();
    EXPECT_EQ(calls, 0);
    ports->closeOutput();
    EXPECT_EQ(ports->sendSysEx(encodeStatusRequest()), Result::SendDeviceNotOpen);
    // An empty message gets the same answer, so the closed output is reported whatever the message
    // holds.
    EXPECT_EQ(ports->sendSysEx({}), Result::SendDeviceNotOpen);
}

TEST_F(MidiPortsWithoutMidi, AnExchangeOverAClosedOutputFailsWithoutWaiting) {
    auto ports = started();
    ports->openAllPorts();
    FakeClock clock;
    BoxConnection connection(*ports, clock);
    // Compared again after each exchange: an unchanged time shows that no reply was waited for on
    // this clock.
    const auto start = clock.now();
    for (const bool closedByChoice : {false, true}) {
        // The first round closes the output and leaves the choice at 0; the second chooses an
        // index that the list does not have. Both must look the same to the exchange.
        if (closedByChoice) {
            ports->chooseDevices({0, 7, kNoAuditionDevice}); // a device that is not there
        } else {
            ports->closeOutput();
        }
        EXPECT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus),
                  Result::SendDeviceNotOpen);
        EXPECT_EQ(clock.now(), start);
    }
}

TEST_F(MidiPortsWithoutMidi, ConflictsAreRefusedAndChangeNothing) {
    auto ports = started();
    ports->openAllPorts();
    // The audition list holds only real outputs, so index 0 is the output's.
    EXPECT_EQ(ports->selectAuditionDevice(0), Result::Failed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              "Can't open the same device as the communications output device.");
    EXPECT_EQ(prompter.messages[0].caption, "");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(ports->chosen().audition, kNoAuditionDevice);
    EXPECT_TRUE(ports->menus().audition[0].checked);
    EXPECT_TRUE(ports->outputOpen());

    // The order is input, output, audition. chooseDevices() makes no conflict check, which is how
    // output and audition can both be 3 here; selectOutputDevice(3) then has to refuse from the
    // other side, with its own text.
    ports->chooseDevices({0, 3, 3});
    prompter.messages.clear();
    EXPECT_EQ(ports->selectOutputDevice(3), Result::Failed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              "Can't open the same device as the audition output device.");
    EXPECT_EQ(ports->chosen().output, 3u);
}

// Selecting a device that cannot be opened still returns Success, since the choice was taken; the
// failure shows only in the message and in the closed port. A conflict, by contrast, returns
// Failed and leaves the choice as it was.
TEST_F(MidiPortsWithoutMidi, FailedOpensAreReportedAndTheChoiceStays) {
    auto ports = started();
    ports->openAllPorts();
    EXPECT_EQ(ports->selectInputDevice(4), Result::Success);
    EXPECT_EQ(ports->selectAuditionDevice(2), Result::Success);
    EXPECT_EQ(ports->selectOutputDevice(5), Result::Success);
    // Messages come in the order of the selections. Only the input's carries the title here; the
    // other two have an empty caption, unlike at start-up.
    ASSERT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(prompter.messages[0].text, "Unable to open the MIDI input device.");
    EXPECT_EQ(prompter.messages[0].caption, "Trimbelo Configuration Builder");
    EXPECT_EQ(prompter.messages[1].text, "Unable to open the MIDI audition device.");
    EXPECT_EQ(prompter.messages[1].caption, "");
    EXPECT_EQ(prompter.messages[2].text, "Unable to open the MIDI output device.");
    EXPECT_EQ(prompter.messages[2].caption, "");
    for (const Message& m : prompter.messages) {
        EXPECT_TRUE(m.onTop);
        EXPECT_EQ(m.icon, MessageIcon::Error);
    }
    EXPECT_EQ(ports->chosen(), (ChosenDevices{4, 5, 2}));
    EXPECT_FALSE(ports->inputOpen());
    EXPECT_FALSE(ports->outputOpen());

    // The choices are checked in the settings after shutdown, and indices without a device behind
    // them are stored unchanged.
    ports->shutdownPorts();
    EXPECT_EQ(settings.readNumber("InDevice"), 4u);
    EXPECT_EQ(settings.readNumber("OutDevice"), 5u);
    EXPECT_EQ(settings.readNumber("AuditionDevice"), 2u);
    EXPECT_EQ(settings.readString("MidiApi"), "jack");
}

// The ports are opened in the order input, output, audition, and a failure does not stop the ones
// after it, so three bad choices give three messages.
TEST_F(MidiPortsWithoutMidi, StartUpReportsEachFailureUnderTheTitle) {
    settings.writeNumber("InDevice", 3);
    settings.writeNumber("OutDevice", 3);
    settings.writeNumber("AuditionDevice", 0);
    auto ports = started();
    ports->openAllPorts();
    const std::vector<std::string> expected = {"Unable to open the MIDI input device.",
                                               "Unable to open the MIDI output device.",
                                               "Unable to open the MIDI audition device."};
    EXPECT_EQ(prompter.texts(), expected);
    for (const Message& m : prompter.messages) {
        EXPECT_EQ(m.caption, "Trimbelo Configuration Builder");
        EXPECT_TRUE(m.onTop);
    }
}

TEST_F(MidiPortsWithoutMidi, DebugInfoShowsTheSystemsReasonFirst) {
    settings.writeNumber("AuditionDevice", 0);
    // Has to be set before started(), which builds the ports from these options.
    options.debugInfo = true;
    auto ports = started();
    EXPECT_EQ(ports->openAudition(), Result::Failed);
    // openAudition() called by itself gives just this one message; the "Unable to open" text does
    // not follow. The wording belongs to the MIDI system, so the test asks only that there is
    // some.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].caption, "Error");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Information);
    EXPECT_FALSE(prompter.messages[0].text.empty());
}

TEST_F(MidiPortsWithoutMidi, ADeviceMissingAtTheLastExitIsStillMissingAndStoredByName) {
    settings.writeNumber("InDevice", kMissingDevice);
    settings.writeString("InDeviceName", "Box:in");
    auto ports = started();
    EXPECT_EQ(ports->chosen().input, kMissingDevice);
    EXPECT_EQ(ports->missingDevices(), std::vector<std::string>{"Box:in"});
    // The missing device is added at the end of the menu, after the devices that were found.
    EXPECT_EQ(ports->menus().input.back().text, "Box:in (missing)");
    ports->openAllPorts();
    EXPECT_TRUE(prompter.messages.empty()); // shown as missing, not as a failed open
    // Nothing goes to a box whose input is missing; an exchange ends at once.
    EXPECT_EQ(ports->sendSysEx(encodeStatusRequest()), Result::SendDeviceNotOpen);
    ports->shutdownPorts();
    // Stored without the "(missing)" of the menu text, so that a later start can still match the
    // name to the device.
    EXPECT_EQ(settings.readString("InDeviceName"), "Box:in");
}

// The stored name decides, not the number: index 9 does not exist, yet "Virtual Trimbelo" leads to
// 0, and shutdown writes that 0 back.
TEST_F(MidiPortsWithoutMidi, StoredNamesFindTheVirtualBoxAndAStoredApiIsKept) {
    settings.writeNumber("InDevice", 9);
    settings.writeString("InDeviceName", "Virtual Trimbelo");
    settings.writeNumber("OutDevice", 9);
    settings.writeString("OutDeviceName", "Virtual Trimbelo");
    settings.writeString("MidiApi", "jack");
    // SetUp() asks for JACK itself; without this reset the stored "jack" would not be what is
    // tested.
    options.api.reset();
    auto ports = started();
    EXPECT_EQ(ports->api(), MidiApi::Jack);
    EXPECT_EQ(ports->chosen(), (ChosenDevices{0, 0, kNoAuditionDevice}));
    ports->shutdownPorts();
    EXPECT_EQ(settings.readNumber("InDevice"), 0u);
    EXPECT_EQ(settings.readString("OutDeviceName"), "Virtual Trimbelo");
    EXPECT_EQ(settings.readString("MidiApi"), "jack");
}

TEST_F(MidiPortsWithoutMidi, ARefusedCardFileMakesTheVirtualDevicesFailToOpen) {
    std::filesystem::create_directories(dir / "data");
    // Ten bytes, which is no card length. Input and output both depend on the card, so two
    // messages follow; the audition is "(none)" and adds none.
    std::ofstream(options.virtualCardPath, std::ios::binary) << "not a card";
    auto ports = started();
    ports->openAllPorts();
    EXPECT_EQ(prompter.texts().size(), 2u);
    EXPECT_FALSE(ports->outputOpen());
    EXPECT_NE(ports->outputError().find("512, 2048 or 8192"), std::string::npos);
}

// The same ports with the built-in synthesiser (a fake that starts when told to).
class MidiPortsWithSynth : public MidiPortsWithoutMidi {
protected:
    // The base SetUp() must run too, or the server name and the card path would not be set.
    void SetUp() override {
        MidiPortsWithoutMidi::SetUp();
        options.auditionSynth = &synth;
    }
    // Relies on the synthesiser being the last audition entry; the value is compared as well, so
    // another device in that place does not pass for it.
    bool builtInChecked(const MidiPorts& ports) const {
        const DeviceMenus menus = ports.menus();
        return menus.audition.back().value == kBuiltInSynthDevice && menus.audition.back().checked;
    }

    // The options hold only its address. Ports made in a test body are gone before the fixture's
    // members are destroyed.
    testing::FakeAuditionSynth synth;
};

TEST_F(MidiPortsWithSynth, AFirstStartSoundsOnItAndEverythingSentReachesIt) {
    auto ports = started();
    const DeviceMenus menus = ports->menus();
    ASSERT_EQ(menus.audition.size(), 2u);
    EXPECT_EQ(menus.audition[0].text, "(none)");
    EXPECT_EQ(menus.audition[1].text, "Built-in synthesiser");
    EXPECT_TRUE(builtInChecked(*ports));

    ports->openAllPorts();
    EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().front();
    EXPECT_EQ(synth.starts, 2); // the trial's, then kept running by the open
    EXPECT_EQ(synth.stops, 0);
    EXPECT_TRUE(ports->auditionOpen());
    // Three messages in one buffer, the last a SysEx: a single send may carry more than one.
    const std::uint8_t setUp[] = {0xB0, 123, 0, 0xC0, 5, 0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    const std::uint8_t note[] = {0x90, 60, 100, 0x80, 60, 0};
    EXPECT_EQ(ports->sendAudition(setUp), Result::Success);
    EXPECT_EQ(ports->auditionSink().send(note), Result::Success);
    // Both ways of sending end in the same synthesiser, so its record is the 11 bytes of the
    // set-up followed directly by the 6 of the notes.
    Bytes expected(std::begin(setUp), std::end(setUp));
    expected.insert(expected.end(), std::begin(note), std::end(note));
    EXPECT_EQ(synth.sent, expected);

    // Minimised and restored: it stops and starts again.
    ports->closeAllPorts();
    EXPECT_FALSE(synth.isRunning());
    EXPECT_EQ(ports->sendAudition(note), Result::SendDeviceNotOpen);
    ports->openAllPorts();
    EXPECT_TRUE(synth.isRunning());

    ports->shutdownPorts();
    EXPECT_FALSE(synth.isRunning());
    EXPECT_EQ(settings.readNumber("AuditionDevice"), kBuiltInSynthDevice);
    EXPECT_EQ(settings.readString("AuditionDeviceName"), "Built-in synthesiser");
    // The next start finds it by its name, without a first start's trial.
    synth.starts = 0;
    auto again = started();
    EXPECT_EQ(again->chosen().audition, kBuiltInSynthDevice);
    EXPECT_EQ(synth.starts, 0);
}

TEST_F(MidiPortsWithSynth, WhenItCannotStartTheChoiceStaysAndChoosingItAgainRetries) {
    // Set before started(), because the trial that settles the first audition choice runs in
    // there.
    synth.canStart = false;
    auto ports = started();
    ports->openAllPorts();
    // A first start without sound: "(none)", and nothing to say.
    EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().front();
    EXPECT_EQ(ports->chosen().audition, kNoAuditionDevice);
    EXPECT_TRUE(ports->menus().audition[0].checked);

    // Unlike a MIDI device that cannot be opened, the synthesiser returns Failed here and the
    // choice stays at "(none)". Input and output are left open.
    EXPECT_EQ(ports->selectAuditionDevice(kBuiltInSynthDevice), Result::Failed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "The built-in synthesiser cannot start: no audio "
                                         "output could be opened (tried: pulseaudio, alsa)");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(ports->chosen().audition, kNoAuditionDevice);
    EXPECT_TRUE(ports->inputOpen());
    EXPECT_TRUE(ports->outputOpen());

    synth.canStart = true;
    EXPECT_EQ(ports->selectAuditionDevice(kBuiltInSynthDevice), Result::Success);
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(builtInChecked(*ports));
    EXPECT_TRUE(ports->auditionOpen());
    // Chosen again while it runs: it starts afresh (a new SoundFont is taken up so).
    EXPECT_EQ(ports->selectAuditionDevice(kBuiltInSynthDevice), Result::Success);
    EXPECT_EQ(synth.stops, 1);
    EXPECT_TRUE(synth.isRunning());

    // It stops on "(none)".
    EXPECT_EQ(ports->selectAuditionDevice(kNoAuditionDevice), Result::Success);
    EXPECT_FALSE(synth.isRunning());
    const std::uint8_t note[] = {0x90, 60, 100};
    EXPECT_EQ(ports->sendAudition(note), Result::SendDeviceNotOpen);
}

// Found by its stored name. Being a stored choice, it is kept although the synthesiser cannot
// start; the fall back to "(none)" is for a first start.
TEST_F(MidiPortsWithSynth, AStoredChoiceThatCannotStartIsReportedUnderTheTitle) {
    settings.writeNumber("AuditionDevice", 4);
    settings.writeString("AuditionDeviceName", "Built-in synthesiser");
    synth.canStart = false;
    auto ports = started();
    EXPECT_EQ(ports->chosen().audition, kBuiltInSynthDevice);
    ports->openAllPorts();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text.rfind("The built-in synthesiser cannot start: ", 0), 0u);
    EXPECT_EQ(prompter.messages[0].caption, "Trimbelo Configuration Builder");
    EXPECT_FALSE(ports->auditionOpen());
    // A stored "(none)" is kept: no trial.
    settings.writeNumber("AuditionDevice", kNoAuditionDevice);
    synth.starts = 0;
    synth.canStart = true;
    // The name written above is still in the settings, so the number for "(none)" has to outrank
    // it.
    EXPECT_EQ(started()->chosen().audition, kNoAuditionDevice);
    EXPECT_EQ(synth.starts, 0);
}

TEST_F(MidiPortsWithSynth, TheConflictRulesLeaveItAlone) {
    auto ports = started();
    ports->openAllPorts();
    ASSERT_TRUE(builtInChecked(*ports));
    // The virtual box as output while the synthesiser sounds, and the reverse.
    EXPECT_EQ(ports->selectOutputDevice(0), Result::Success);
    // Equal values would be a conflict for ordinary devices. chooseDevices() sets up each side
    // without a check, and the selection that follows must then be accepted.
    ports->chooseDevices({0, kBuiltInSynthDevice, kNoAuditionDevice});
    EXPECT_EQ(ports->selectAuditionDevice(kBuiltInSynthDevice), Result::Success);
    ports->chooseDevices({0, kBuiltInSynthDevice, kBuiltInSynthDevice});
    EXPECT_EQ(ports->selectOutputDevice(kBuiltInSynthDevice), Result::Success);
    EXPECT_EQ(ports->chosen(), (ChosenDevices{0, kBuiltInSynthDevice, kBuiltInSynthDevice}));
    // The one message of the whole test: the last selection was accepted, but no MIDI output with
    // that value could be opened.
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Unable to open the MIDI output device."});
}

} // namespace
} // namespace trimbelo::midi
