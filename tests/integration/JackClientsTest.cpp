#include "SimFixture.h"

#include "JackComms.h"
#include "JackMidiClient.h"

#include "device/Protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace trimbelo::integration {
namespace {

// A program registers its ports before it activates its client, and JACK refuses to
// connect to a client that is not active: a port opened in between (a device that has
// just come, followed at once) is connected once its client is up, and carries messages.
TEST(JackClients, APortWhoseClientIsNotActiveYetIsConnectedOnceItIs) {
    TRIMBELO_REQUIRE_JACK();
    const std::string name = "it-late" + std::to_string(::getpid());
    auto late = midi::JackMidiClient::open(name, nullptr);
    ASSERT_NE(late, nullptr);
    const auto out = late->addOutput("out");
    ASSERT_TRUE(out.has_value());
    std::atomic<int> received{0};
    midi::JackComms comms("it-comms", [&](std::span<const std::uint8_t>) { ++received; });
    std::thread activate([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        late->start();
    });
    const bool opened = comms.open(true, name + ":out");
    activate.join();
    ASSERT_TRUE(opened) << comms.lastError();
    const std::uint8_t message[] = {0xF0, 0x7D, 0x43, 0x35, 0x61, 0xF7};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (received.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        late->send(*out, message);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GT(received.load(), 0);
}

// Programs that open JACK clients of one name at the same moment, as tests running side by
// side and a test with its sim do: every one of them comes up and stays up.
TEST(JackClients, ProgramsOpeningClientsOfOneNameAtOnceAllComeUp) {
    TRIMBELO_REQUIRE_JACK();
    if (kSimPath.empty()) {
        GTEST_SKIP() << "trimbelo-sim is not built";
    }
    constexpr int kSims = 6;
    const std::string name = "Trimbelo-same" + std::to_string(::getpid());
    std::vector<std::unique_ptr<Process>> sims;
    for (int i = 0; i < kSims; ++i) {
        sims.push_back(std::make_unique<Process>(
            std::vector<std::string>{kSimPath, "--midi-api", "jack", "--name", name}));
        ASSERT_TRUE(sims.back()->started());
    }
    // They open one after the other: on a busy machine that takes a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto allReady = [&] {
        return std::all_of(sims.begin(), sims.end(), [](const auto& sim) {
            return sim->output().find("ready") != std::string::npos;
        });
    };
    while (!allReady() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    midi::MidiOutputPort probe(midi::MidiApi::Jack, "it-probe");
    const auto names = probe.portNames();
    const auto listed = std::count_if(names.begin(), names.end(),
                                      [&](const std::string& n) { return n.rfind(name, 0) == 0; });
    EXPECT_EQ(listed, kSims);
    for (int i = 0; i < kSims; ++i) {
        EXPECT_TRUE(sims[i]->running()) << "sim " << i << ": " << sims[i]->output();
        EXPECT_NE(sims[i]->output().find("ready"), std::string::npos)
            << "sim " << i << ": " << sims[i]->output();
        sims[i]->terminate();
    }
    for (int i = 0; i < kSims; ++i) {
        EXPECT_EQ(sims[i]->stop(), 0) << sims[i]->output();
        EXPECT_FALSE(sims[i]->killed()) << "sim " << i;
    }
}

// A request staged with the comms client goes out only when a reply that passes the reply
// checks arrives, once, and never after it was withdrawn.
TEST(JackClients, AStagedRequestGoesOutOnlyWithAReplyThatPassesItsChecks) {
    TRIMBELO_REQUIRE_JACK();
    const std::string name = "it-stage" + std::to_string(::getpid());
    std::mutex mutex;
    std::vector<Bytes> atBox;
    auto box = midi::JackMidiClient::open(name, nullptr);
    ASSERT_NE(box, nullptr);
    const auto boxIn = box->addInput("in", [&](std::span<const std::uint8_t> m) {
        const std::lock_guard lock(mutex);
        atBox.emplace_back(m.begin(), m.end());
    });
    const auto boxOut = box->addOutput("out");
    ASSERT_TRUE(boxIn && boxOut && box->start());
    midi::JackComms comms("it-stage-comms", [](std::span<const std::uint8_t>) {});
    ASSERT_TRUE(comms.open(true, name + ":out")) << comms.lastError();
    ASSERT_TRUE(comms.open(false, name + ":in")) << comms.lastError();
    const auto received = [&] {
        const std::lock_guard lock(mutex);
        return atBox;
    };
    // Whether the request has reached the box within the time (many periods).
    const Bytes request = encodeReadMemory(0x120);
    const auto arrives = [&](std::chrono::milliseconds within) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        for (;;) {
            const auto got = received();
            if (std::find(got.begin(), got.end(), request) != got.end()) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    // The connections carry from one of the next periods on.
    const Bytes probe = encodeStatusRequest();
    for (int i = 0; i < 200 && received().empty(); ++i) {
        comms.send(probe);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(received().empty());

    ASSERT_TRUE(comms.stage(request, kExpectWrite));
    Bytes otherId = encodeWriteReply(0);
    otherId[3] ^= 0x01;
    for (const Bytes& refused :
         {encodeReadReply(kTransferBlockSize, {}), otherId, encodeWriteReply(kErrorCardRemoved)}) {
        box->send(*boxOut, refused);
    }
    EXPECT_FALSE(arrives(std::chrono::milliseconds(150)));
    box->send(*boxOut, encodeWriteReply(0));
    box->send(*boxOut, encodeWriteReply(0)); // a repeat lets nothing more go
    EXPECT_TRUE(arrives(std::chrono::seconds(2)));
    EXPECT_TRUE(comms.withdrawStaged());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto all = received();
    EXPECT_EQ(std::count(all.begin(), all.end(), request), 1);

    {
        const std::lock_guard lock(mutex);
        atBox.clear();
    }
    ASSERT_TRUE(comms.stage(request, kExpectWrite));
    EXPECT_FALSE(comms.withdrawStaged());
    box->send(*boxOut, encodeWriteReply(0));
    EXPECT_FALSE(arrives(std::chrono::milliseconds(150)));
}

} // namespace
} // namespace trimbelo::integration
