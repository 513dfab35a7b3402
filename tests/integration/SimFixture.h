#pragma once

#include "JackServer.h"
#include "Process.h"

#include "MidiInputPort.h"
#include "MidiOutputPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace trimbelo::integration {

#if defined(TRIMBELO_TRIMBELO_SIM_PATH)
inline const std::string kSimPath = TRIMBELO_TRIMBELO_SIM_PATH;
#else
inline const std::string kSimPath;
#endif

// A trimbelo-sim on the test's JACK server, under a name of its own so that tests and
// runs never meet.
class SimOnJack : public ::testing::Test {
protected:
    void SetUp() override {
        TRIMBELO_REQUIRE_JACK();
        if (kSimPath.empty()) {
            GTEST_SKIP() << "trimbelo-sim is not built";
        }
        static int count = 0;
        simName = "Trimbelo-it" + std::to_string(::getpid()) + "x" + std::to_string(++count);
    }

    // A sim that does not end cleanly on SIGTERM fails the test rather than hangs it.
    void TearDown() override {
        if (sim) {
            const int status = sim->stop();
            EXPECT_FALSE(sim->killed()) << "trimbelo-sim did not end within " << kStopWait.count()
                                        << " s of SIGTERM and was killed: " << sim->output();
            EXPECT_EQ(status, 0) << sim->output();
        }
    }

    // Starts the sim with these options and waits until its ports are there.
    void startSim(std::vector<std::string> options = {}) {
        std::vector<std::string> argv = {kSimPath, "--midi-api", "jack", "--name", simName};
        argv.insert(argv.end(), options.begin(), options.end());
        sim = std::make_unique<Process>(argv);
        ASSERT_TRUE(sim->started());
        midi::MidiInputPort inProbe(midi::MidiApi::Jack, "it-probe");
        midi::MidiOutputPort outProbe(midi::MidiApi::Jack, "it-probe");
        const auto listed = [&](midi::MidiPort& probe) {
            const auto names = probe.portNames();
            return std::any_of(names.begin(), names.end(),
                               [&](const std::string& n) { return n.find(simName) == 0; });
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (sim->output().find("ready") != std::string::npos && listed(inProbe) &&
                listed(outProbe)) {
                return;
            }
            ASSERT_TRUE(sim->running()) << sim->output();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        FAIL() << "trimbelo-sim did not come up: " << sim->output();
    }

    std::string simName;
    std::unique_ptr<Process> sim;
};

} // namespace trimbelo::integration
