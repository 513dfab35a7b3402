#include "SimFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>

namespace trimbelo::integration {
namespace {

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

} // namespace
} // namespace trimbelo::integration
