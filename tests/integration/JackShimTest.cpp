// Our programs with a shim preloaded (tests/jack/jack_shim.c) that sees what their libjack
// callbacks call, and that makes jack_client_open or jack_client_close hang as libjack's
// metadata database lock once made them.

#include "CliOnSim.h"
#include "OwnJackServer.h"
#include "ShimCounts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace trimbelo::integration {
namespace {

#if defined(TRIMBELO_JACK_WATCH_EXIT_PATH)
const std::string kWatchExitPath = TRIMBELO_JACK_WATCH_EXIT_PATH;
#else
const std::string kWatchExitPath;
#endif

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Variables for the programs started while it lives; the process's own are put back after.
class ScopedEnv {
public:
    explicit ScopedEnv(std::vector<std::pair<std::string, std::string>> vars) {
        for (auto& [name, value] : vars) {
            const char* was = std::getenv(name.c_str());
            saved_.emplace_back(name,
                                was != nullptr ? std::optional<std::string>(was) : std::nullopt);
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnv() {
        for (const auto& [name, was] : saved_) {
            if (was) {
                ::setenv(name.c_str(), was->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

bool waitForFile(const std::string& path, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class ShimOnJack : public CliOnSim {
protected:
    void SetUp() override {
        CliOnSim::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (kShimPath.empty()) {
            GTEST_SKIP() << "the shim is not built, or cannot be preloaded beside a sanitizer";
        }
    }
    ScopedEnv counting(const std::string& file) {
        return ScopedEnv({{"LD_PRELOAD", kShimPath}, {"TRIMBELO_SHIM_COUNT", file}});
    }
};

// The process callbacks of the sim and of blent-cli only move bytes through a card write
// of 64 Kbit and its read-back: no allocation, lock, condition variable, futex, sleep or
// yield, counted on the process thread itself.
TEST_F(ShimOnJack, NoProcessCallbackAllocatesLocksOrWaitsThroughA64KbitWrite) {
    const std::string simCounts = dir.file("sim-counts");
    const std::string cliCounts = dir.file("cli-counts");
    {
        const ScopedEnv env = counting(simCounts);
        startSim({"--card-size", "64"});
    }
    const std::string sample = sampleFile();
    RunResult write;
    {
        const ScopedEnv env = counting(cliCounts);
        write = cli({"write-card", sample});
    }
    ASSERT_EQ(write.exitStatus, 0) << write.out << write.err;
    EXPECT_EQ(sim->stop(), 0) << sim->output();
    sim.reset();
    for (const auto& [who, file] :
         {std::pair{"trimbelo-sim", simCounts}, {"blent-cli", cliCounts}}) {
        const ShimCounts counts = ShimCounts::read(file);
        // Hundreds of exchanges, a cycle or two each.
        EXPECT_GT(counts.callbacks, 500) << who;
        EXPECT_EQ(counts.forbidden, 0) << who << ": first " << counts.first;
    }
}

// The durations a user meets on a server: the sim coming up, blent-cli's ports and status,
// and the sim's exit after SIGTERM.
struct Durations {
    Clock::duration simUp{}, ports{}, status{}, simExit{};
};

// A program of ours inside jack_client_open (holding what guards its name) and one inside
// jack_client_close, both on the suite's server, hold up none of these on another server,
// not even for a sim of the same name: each stays within a second of the same run
// without them.
TEST_F(ShimOnJack, ProgramsStuckInsideLibjackHoldUpNoProgramOnAnotherServer) {
    TRIMBELO_REQUIRE_OWN_JACK_SERVER();
    const std::string firstServer = std::getenv("JACK_DEFAULT_SERVER");
    OwnJackServer other; // JACK_DEFAULT_SERVER names it from here on
    if (!other.start()) {
        GTEST_SKIP() << "no second JACK server can start on this machine now";
    }
    const auto measure = [&](Durations& d) {
        auto start = Clock::now();
        startSim();
        d.simUp = Clock::now() - start;
        const RunResult ports = run({kCliPath, "--midi-api", "jack", "ports"});
        EXPECT_EQ(ports.exitStatus, 0) << ports.err;
        d.ports = ports.took;
        const RunResult status = cli({"status"});
        EXPECT_EQ(status.exitStatus, 0) << status.out << status.err;
        d.status = status.took;
        start = Clock::now();
        EXPECT_EQ(sim->stop(), 0) << sim->output();
        d.simExit = Clock::now() - start;
        sim.reset();
    };
    Durations alone;
    measure(alone);

    const std::string openMark = dir.file("open-stalled");
    const std::string closeMark = dir.file("close-stalled");
    std::unique_ptr<Process> stuckInOpen;
    std::unique_ptr<Process> stuckInClose;
    {
        const ScopedEnv env({{"JACK_DEFAULT_SERVER", firstServer},
                             {"LD_PRELOAD", kShimPath},
                             {"TRIMBELO_SHIM_STALL_OPEN", simName},
                             {"TRIMBELO_SHIM_STALL_MARK", openMark}});
        stuckInOpen = std::make_unique<Process>(
            std::vector<std::string>{kSimPath, "--midi-api", "jack", "--name", simName});
    }
    {
        const ScopedEnv env({{"JACK_DEFAULT_SERVER", firstServer},
                             {"LD_PRELOAD", kShimPath},
                             {"TRIMBELO_SHIM_STALL_CLOSE", "blent-cli"},
                             {"TRIMBELO_SHIM_STALL_MARK", closeMark}});
        stuckInClose = std::make_unique<Process>(
            std::vector<std::string>{kCliPath, "--midi-api", "jack", "ports"});
    }
    ASSERT_TRUE(waitForFile(openMark, 20s)) << stuckInOpen->output();
    ASSERT_TRUE(waitForFile(closeMark, 20s)) << stuckInClose->output();
    Durations beside;
    measure(beside);
    stuckInOpen->terminate();
    stuckInClose->terminate();

    const auto within = [](Clock::duration with, Clock::duration without, const char* what) {
        EXPECT_LE(with, without + 1s)
            << what << ": " << std::chrono::duration_cast<std::chrono::milliseconds>(with).count()
            << " ms beside "
            << "the stuck programs, "
            << std::chrono::duration_cast<std::chrono::milliseconds>(without).count()
            << " ms without";
    };
    within(beside.simUp, alone.simUp, "the sim coming up");
    within(beside.ports, alone.ports, "ports");
    within(beside.status, alone.status, "status");
    within(beside.simExit, alone.simExit, "the sim's exit");
}

// A program whose port watcher is inside libjack when it ends (stuck opening its client,
// or closing it) still exits within 3 s, and says why it left the watcher behind.
TEST_F(ShimOnJack, AProgramExitsWithin3sWhileItsWatcherIsStuckInsideLibjack) {
    for (const char* where : {"TRIMBELO_SHIM_STALL_OPEN", "TRIMBELO_SHIM_STALL_CLOSE"}) {
        const std::string mark = dir.file(std::string(where) + "-mark");
        RunResult ended;
        {
            const ScopedEnv env({{"LD_PRELOAD", kShimPath},
                                 {where, "trimbelo-watch"},
                                 {"TRIMBELO_SHIM_STALL_MARK", mark}});
            ended = run({kWatchExitPath});
        }
        EXPECT_TRUE(std::filesystem::exists(mark)) << where << ": the watcher never stalled";
        EXPECT_EQ(ended.exitStatus, 0) << where << ": " << ended.err;
        EXPECT_LT(ended.took, 3s) << where << ": " << ended.took.count() << " ms";
    }
}

} // namespace
} // namespace trimbelo::integration
