#include "ConduoWindow.h"
#include "JackServer.h"
#include "Link.h"
#include "LinkPeers.h"
#include "MidiMessages.h"
#include "OwnJackServer.h"
#include "ShimCounts.h"
#include "SimFixture.h"

#include "RecordingPrompter.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>

namespace trimbelo::integration {
namespace {

using namespace std::chrono_literals;

// A JACK connection is made at once but carries from one of the next periods on, later on
// a busy server: a probe sent through the link tells when it does.
void waitUntilCarrying(link::Link& link, midi::MidiOutputPort& into, Collector& outOf) {
    const bool wasOn = link.linkOn();
    link.setLinkOn(true);
    ASSERT_TRUE(outOf.connected([&] { into.send(kProbeNoteOff); }));
    link.setLinkOn(wasOn);
}

// The window's input is the box itself, which sends only when asked: a short wait.
void settle() {
    std::this_thread::sleep_for(60ms);
}

// Sends each message on its own, a little apart, so that no period's buffer overflows.
void sendPaced(midi::MidiOutputPort& out, const std::vector<Bytes>& stream) {
    for (const Bytes& m : stream) {
        ASSERT_EQ(out.send(m), Result::Success);
        std::this_thread::sleep_for(300us);
    }
}

link::Link::Options jackLink(bool testMode = false) {
    return link::Link::Options{midi::MidiApi::Jack, "Conduo", testMode};
}

class ConduoOverJack : public ::testing::Test {
protected:
    void SetUp() override { TRIMBELO_REQUIRE_JACK(); }
};

TEST_F(ConduoOverJack, ForwardsEveryMessageUnchangedAndInOrderOnlyWhileOn) {
    LinkPeers peers("mixed");
    ASSERT_TRUE(peers.opened);
    link::Link link(jackLink());
    ASSERT_TRUE(link.openInput(peers.senderPort()));
    ASSERT_TRUE(link.openOutput(peers.receiverPort()));
    ASSERT_NO_FATAL_FAILURE(waitUntilCarrying(link, peers.sender, peers.got));

    const std::vector<Bytes> stream = mixedStream(20);
    ASSERT_EQ(stream[5].size(), 43u);
    link.setLinkOn(true);
    sendPaced(peers.sender, stream);
    EXPECT_EQ(peers.got.waitFor(stream.size()), stream);

    link.setLinkOn(false);
    peers.got.clear();
    sendPaced(peers.sender, stream);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(peers.got.messages().empty());

    // And on again: the link picks up where it is switched on.
    link.setLinkOn(true);
    sendPaced(peers.sender, mixedStream(1));
    EXPECT_EQ(peers.got.waitFor(mixedStream(1).size()), mixedStream(1));
}

TEST_F(ConduoOverJack, ForwardsSystemExclusiveOfEverySizeWhole) {
    LinkPeers peers("sysex");
    ASSERT_TRUE(peers.opened);
    link::Link link(jackLink());
    ASSERT_TRUE(link.openInput(peers.senderPort()));
    ASSERT_TRUE(link.openOutput(peers.receiverPort()));
    ASSERT_NO_FATAL_FAILURE(waitUntilCarrying(link, peers.sender, peers.got));
    link.setLinkOn(true);
    // From the empty message to more than one period's buffer of small events holds.
    std::vector<Bytes> stream;
    for (const std::size_t size : {2u, 3u, 4u, 43u, 256u, 1024u, 4096u, 8000u}) {
        Bytes m(size, static_cast<std::uint8_t>(size & 0x7F));
        m.front() = 0xF0;
        m.back() = 0xF7;
        stream.push_back(std::move(m));
    }
    sendPaced(peers.sender, stream);
    EXPECT_EQ(peers.got.waitFor(stream.size()), stream);
}

TEST_F(ConduoOverJack, ForwardsWhatArrivesAsADirectConnectionDeliversIt) {
    // A dump cut into events with a clock between them, the undefined F4 and F5 and a stray
    // F7: what comes out of the link is what a direct connection gives, in its order.
    LinkPeers peers("as-is");
    ASSERT_TRUE(peers.opened);
    Collector direct;
    midi::MidiInputPort directIn(midi::MidiApi::Jack, peers.receiverName + "-direct");
    ASSERT_TRUE(directIn.open(peers.senderPort(), direct.receiver()));
    link::Link link(jackLink());
    ASSERT_TRUE(link.openInput(peers.senderPort()));
    ASSERT_TRUE(link.openOutput(peers.receiverPort()));
    ASSERT_NO_FATAL_FAILURE(waitUntilCarrying(link, peers.sender, peers.got));
    direct.clear();
    link.setLinkOn(true);

    const std::vector<Bytes> events{{0xF0, 1, 2, 3}, {0xF8}, {4, 5, 0xF7}, {0x90, 60, 100},
                                    {0xF4},          {0xF5}, {0xF7},       {0x80, 60, 0}};
    for (const Bytes& e : events) {
        ASSERT_EQ(peers.sender.sendAsIs(e), Result::Success);
        std::this_thread::sleep_for(300us);
    }
    // RtMidi's input keeps a message cut into events together, with the clock byte where it
    // came in the stream.
    const std::vector<Bytes> delivered{
        {0xF0, 1, 2, 3, 0xF8, 4, 5, 0xF7}, {0x90, 60, 100}, {0xF4}, {0xF5}, {0xF7}, {0x80, 60, 0}};
    EXPECT_EQ(direct.waitFor(delivered.size()), delivered);
    EXPECT_EQ(peers.got.waitFor(delivered.size()), delivered);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(peers.got.messages(), direct.messages());
}

TEST_F(ConduoOverJack, ItsPortsKeepTheirNamesAcrossReopens) {
    LinkPeers peers("names");
    ASSERT_TRUE(peers.opened);
    const std::string client = "conduo-names-" + std::to_string(::getpid());
    link::Link link({midi::MidiApi::Jack, client, true});
    const auto ours = [&] {
        // Seen from another program: the link's ports in both directions.
        midi::MidiInputPort sources(midi::MidiApi::Jack, peers.senderName + "-look");
        midi::MidiOutputPort targets(midi::MidiApi::Jack, peers.senderName + "-look");
        std::vector<std::string> names;
        for (const auto& list : {sources.portNames(), targets.portNames()}) {
            std::copy_if(list.begin(), list.end(), std::back_inserter(names),
                         [&](const std::string& n) { return n.rfind(client, 0) == 0; });
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    ASSERT_TRUE(link.openInput(peers.senderPort()));
    ASSERT_TRUE(link.openOutput(peers.receiverPort()));
    ASSERT_TRUE(link.openComms(peers.receiverPort()));
    const std::vector<std::string> first = ours();
    EXPECT_EQ(first,
              (std::vector<std::string>{client + ":comms", client + ":in", client + ":out"}));

    link.closeOutput();
    link.closeInput();
    link.closeComms();
    ASSERT_TRUE(link.openOutput(peers.receiverPort()));
    ASSERT_TRUE(link.openInput(peers.senderPort()));
    EXPECT_EQ(ours(), first);
    ASSERT_NO_FATAL_FAILURE(waitUntilCarrying(link, peers.sender, peers.got));
}

TEST_F(ConduoOverJack, ListsOtherPortsButNeverItsOwn) {
    LinkPeers peers("lists");
    ASSERT_TRUE(peers.opened);
    link::Link link(jackLink(true));
    ASSERT_TRUE(link.openInput(peers.senderPort()));
    ASSERT_TRUE(link.openOutput(peers.receiverPort()));
    ASSERT_TRUE(link.openComms(peers.receiverPort()));
    // Others see the link's ports...
    midi::MidiOutputPort probe(midi::MidiApi::Jack, "cit-probe");
    const auto seen = probe.portNames();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                            [](const std::string& n) { return n.rfind("Conduo", 0) == 0; }));
    // ...the link itself does not, so it cannot loop its output into its input.
    for (const auto& names : {link.inputNames(), link.outputNames()}) {
        EXPECT_TRUE(std::none_of(names.begin(), names.end(),
                                 [](const std::string& n) { return n.rfind("Conduo", 0) == 0; }));
    }
    const auto inputs = link.inputNames();
    const auto outputs = link.outputNames();
    EXPECT_NE(std::find(inputs.begin(), inputs.end(), peers.senderPort()), inputs.end());
    EXPECT_NE(std::find(outputs.begin(), outputs.end(), peers.receiverPort()), outputs.end());
}

TEST_F(ConduoOverJack, ClosingTheOutputResetsItAfterWhatWasForwarded) {
    LinkPeers peers("reset");
    ASSERT_TRUE(peers.opened);
    link::Link link(jackLink());
    ASSERT_TRUE(link.openInput(peers.senderPort()));
    ASSERT_TRUE(link.openOutput(peers.receiverPort()));
    ASSERT_NO_FATAL_FAILURE(waitUntilCarrying(link, peers.sender, peers.got));
    link.setLinkOn(true);
    const Bytes noteOn{0x92, 60, 100};
    sendPaced(peers.sender, {noteOn});
    ASSERT_EQ(peers.got.waitFor(1).size(), 1u);

    // A note held when the output changes must not hang on the synthesiser left behind.
    link.closeOutput();
    std::vector<Bytes> expected{noteOn};
    for (const Bytes& m : midi::splitMidiMessages(midi::deviceResetMessages())) {
        expected.push_back(m);
    }
    ASSERT_EQ(expected.size(), 33u);
    EXPECT_EQ(peers.got.waitFor(expected.size()), expected);
    EXPECT_EQ(expected[1], (Bytes{0xB0, 64, 0}));
    EXPECT_EQ(expected.back(), (Bytes{0xBF, 123, 0}));

    // Closing an output that is closed sends nothing anywhere.
    peers.got.clear();
    link.closeOutput();
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(peers.got.messages().empty());
}

// Message n of the numbered stream: a pitch bend carrying n in its 14 bits.
Bytes numbered(int n) {
    return {0xE0, static_cast<std::uint8_t>(n & 0x7F), static_cast<std::uint8_t>((n >> 7) & 0x7F)};
}
// The number of a numbered message; -1 for anything else (the resets of the closed outputs).
int numberOf(const Bytes& m) {
    return m.size() == 3 && m[0] == 0xE0 ? m[1] | (m[2] << 7) : -1;
}

TEST_F(ConduoOverJack, OutputChangesWhileMessagesFlowKeepOrderAndNeverStall) {
    LinkPeers a("swap-a");
    LinkPeers b("swap-b");
    ASSERT_TRUE(a.opened && b.opened);
    link::Link link(jackLink());
    ASSERT_TRUE(link.openInput(a.senderPort()));
    ASSERT_TRUE(link.openOutput(a.receiverPort()));
    ASSERT_NO_FATAL_FAILURE(waitUntilCarrying(link, a.sender, a.got));
    link.setLinkOn(true);

    constexpr int kCount = 1500;
    std::atomic<bool> sent{false};
    std::thread flow([&] {
        for (int n = 0; n < kCount; ++n) {
            a.sender.send(numbered(n));
            std::this_thread::sleep_for(300us);
        }
        sent = true;
    });
    // The menu's steps, from this (the GUI) thread, while the input thread forwards.
    for (int i = 0; i < 12 && !sent; ++i) {
        link.closeOutput();
        ASSERT_TRUE(link.openOutput(i % 2 == 0 ? b.receiverPort() : a.receiverPort()));
        std::this_thread::sleep_for(25ms);
    }
    flow.join();
    ASSERT_TRUE(link.openOutput(b.receiverPort()));
    // The last message goes to b once b's connection carries (the probe is not numbered).
    std::this_thread::sleep_for(200ms);
    const auto beforeProbe = b.got.messages();
    ASSERT_TRUE(std::none_of(beforeProbe.begin(), beforeProbe.end(),
                             [](const Bytes& m) { return numberOf(m) == kCount; }));
    for (int i = 0; i < 100 && b.got.messages().size() == beforeProbe.size(); ++i) {
        a.sender.send(kProbeNoteOff);
        b.got.waitFor(beforeProbe.size() + 1, 50ms);
    }
    a.sender.send(numbered(kCount));
    ASSERT_FALSE(b.got.waitFor(1).empty());

    // Each receiver saw its share in order, no message twice, and the last one arrived.
    std::vector<int> all;
    for (Collector* c : {&a.got, &b.got}) {
        std::vector<int> numbers;
        for (const Bytes& m : c->messages()) {
            if (numberOf(m) >= 0) {
                numbers.push_back(numberOf(m));
            }
        }
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        EXPECT_FALSE(numbers.empty());
        all.insert(all.end(), numbers.begin(), numbers.end());
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    const auto last = b.got.waitFor(static_cast<std::size_t>(-1), 300ms);
    EXPECT_EQ(numberOf(last.back()), kCount);
}

// The link's JACK client dies with its server: it is let go untouched, and with a server
// back the link opens and carries again.
TEST(ConduoOnItsOwnServer, TheLinkOutlivesItsServerAndCarriesOnTheNextOne) {
    TRIMBELO_REQUIRE_JACK();
    TRIMBELO_REQUIRE_OWN_JACK_SERVER();
    OwnJackServer server; // declared first: it goes after the link
    if (!server.start() && server.output().find("Too many servers") != std::string::npos) {
        GTEST_SKIP() << "jackd allows no further server on this machine now";
    }
    ASSERT_TRUE(midi::jackServerRunning()) << server.output();
    link::Link link(jackLink());
    link.watchPorts([] {});
    {
        LinkPeers peers("gone");
        ASSERT_TRUE(peers.opened);
        ASSERT_TRUE(link.openInput(peers.senderPort()));
        ASSERT_TRUE(link.openOutput(peers.receiverPort()));
        ASSERT_NO_FATAL_FAILURE(waitUntilCarrying(link, peers.sender, peers.got));
    } // RtMidi's peers go while their server is there

    server.stop();
    bool dropped = false;
    for (int i = 0; i < 200 && !dropped; ++i) {
        std::this_thread::sleep_for(50ms);
        dropped = link.dropDeadPorts();
    }
    ASSERT_TRUE(dropped);
    EXPECT_FALSE(link.inputOpen());
    EXPECT_FALSE(link.outputOpen());

    ASSERT_TRUE(server.start()) << server.output();
    LinkPeers peers("back");
    ASSERT_TRUE(peers.opened);
    for (int i = 0; i < 200 && !link.openInput(peers.senderPort()); ++i) {
        std::this_thread::sleep_for(50ms);
        link.dropDeadPorts();
    }
    ASSERT_TRUE(link.inputOpen());
    ASSERT_TRUE(link.openOutput(peers.receiverPort()));
    ASSERT_NO_FATAL_FAILURE(waitUntilCarrying(link, peers.sender, peers.got));
    link.setLinkOn(true);
    const Bytes noteOn{0x91, 64, 90};
    sendPaced(peers.sender, {noteOn});
    EXPECT_EQ(peers.got.waitFor(1), std::vector<Bytes>{noteOn});
}

// Conduo's window in test mode with the real link: trimbelo-sim as the comms output and
// as the input, a receiver as the output.
class ConduoWithSim : public SimOnJack {
protected:
    static std::uint32_t indexOf(const std::vector<std::string>& names, const std::string& part) {
        const auto it = std::find_if(names.begin(), names.end(),
                                     [&](const std::string& n) { return n.rfind(part, 0) == 0; });
        EXPECT_NE(it, names.end()) << part;
        return static_cast<std::uint32_t>(it - names.begin());
    }

    // The link and the peers outlive the window, as in the program.
    void openWindow(const std::string& tag) {
        peers = std::make_unique<LinkPeers>(tag);
        ASSERT_TRUE(peers->opened);
        link = std::make_unique<link::Link>(jackLink(true));
        link::ConduoWindowServices services;
        services.devices = link.get();
        services.prompter = &prompter;
        services.testMode = true;
        const auto inputs = link->inputNames();
        const auto outputs = link->outputNames();
        services.stored = {indexOf(inputs, simName),
                           indexOf(outputs, peers->receiverName),
                           indexOf(outputs, simName),
                           {}};
        window = std::make_unique<link::ConduoWindow>(services);
        window->start();
        settle();
    }

    // Runs the GUI thread's queue until a box is shown or the time is up.
    bool waitForBox(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (prompter.messages.empty() && std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(5ms);
        }
        return !prompter.messages.empty();
    }

    testing::RecordingPrompter prompter;
    std::unique_ptr<LinkPeers> peers;
    std::unique_ptr<link::Link> link;
    std::unique_ptr<link::ConduoWindow> window;
};

TEST_F(ConduoWithSim, TestTrimbeloShowsTheStatusBoxAndForwardsTheReply) {
    startSim({"--card-size", "64", "--firmware", "3.2"});
    ASSERT_NO_FATAL_FAILURE(openWindow("sim"));
    QAction* test = window->findChild<QAction*>("testTrimbelo");
    ASSERT_NE(test, nullptr);

    // Link off: the request goes out, the reply is neither shown nor forwarded.
    test->trigger();
    EXPECT_FALSE(waitForBox(500ms));
    EXPECT_TRUE(peers->got.messages().empty());

    window->findChild<QPushButton*>("linkButton")->click();
    ASSERT_TRUE(link->linkOn());
    test->trigger();
    ASSERT_TRUE(waitForBox(3s));
    EXPECT_EQ(prompter.messages.front().caption, "Conduo Test Facility");
    EXPECT_EQ(prompter.messages.front().text, "Card Size : 64Kb\nFirmware version : 3.2");
    const auto forwarded = peers->got.waitFor(1);
    ASSERT_EQ(forwarded.size(), 1u);
    EXPECT_EQ(forwarded.front().size(), kStatusReplyLength);
    EXPECT_EQ(forwarded.front()[kCommandOffset], kReplyStatus);
}

TEST_F(ConduoWithSim, NoCardShowsADash) {
    startSim({"--card-state", "none"});
    ASSERT_NO_FATAL_FAILURE(openWindow("nocard"));
    window->findChild<QPushButton*>("linkButton")->click();
    window->findChild<QAction*>("testTrimbelo")->trigger();
    ASSERT_TRUE(waitForBox(3s));
    EXPECT_EQ(prompter.messages.front().text, "Card Size :  - \nFirmware version : 2.1");
}

// The link's process callback only moves bytes through bursts of every kind of message,
// System Exclusive of every size and the test facility's replies: the tests that make them
// run again in a process of their own with a shim preloaded (tests/jack/jack_shim.c),
// which counts every allocation, lock, condition variable, futex, sleep and yield inside
// the callbacks of the clients named Conduo.
TEST(ConduoCallback, OnlyMovesBytesThroughBursts) {
    TRIMBELO_REQUIRE_JACK();
    if (kShimPath.empty()) {
        GTEST_SKIP() << "the shim is not built, or cannot be preloaded beside a sanitizer";
    }
    char self[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    TempDir dir;
    const std::string countsFile = dir.file("counts");
    ::setenv("LD_PRELOAD", kShimPath.c_str(), 1);
    ::setenv("TRIMBELO_SHIM_COUNT", countsFile.c_str(), 1);
    ::setenv("TRIMBELO_SHIM_COUNT_CLIENTS", "Conduo", 1);
    const RunResult bursts = run(
        {self, "--gtest_filter=ConduoOverJack.ForwardsEveryMessageUnchangedAndInOrderOnlyWhileOn"
               ":ConduoOverJack.ForwardsSystemExclusiveOfEverySizeWhole"
               ":ConduoOverJack.OutputChangesWhileMessagesFlowKeepOrderAndNeverStall"
               ":ConduoWithSim.TestTrimbeloShowsTheStatusBoxAndForwardsTheReply"});
    for (const char* name : {"LD_PRELOAD", "TRIMBELO_SHIM_COUNT", "TRIMBELO_SHIM_COUNT_CLIENTS"}) {
        ::unsetenv(name);
    }
    ASSERT_EQ(bursts.exitStatus, 0) << bursts.out << bursts.err;
    ASSERT_EQ(bursts.out.find("[  SKIPPED ]"), std::string::npos) << bursts.out;
    // A line from each process that ended: the sim the last test starts writes one too.
    const ShimCounts counts = ShimCounts::read(countsFile);
    EXPECT_GT(counts.callbacks, 100);
    EXPECT_EQ(counts.forbidden, 0) << "first: " << counts.first;
}

} // namespace
} // namespace trimbelo::integration
