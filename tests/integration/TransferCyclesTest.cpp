#include "CliOnSim.h"

#include "ShortCycles.h"

#include <algorithm>
#include <sstream>
#include <thread>

namespace trimbelo::integration {
namespace {

using namespace std::chrono_literals;

#if defined(TRIMBELO_JACK_CYCLE_WATCH_PATH)
const std::string kCycleWatchPath = TRIMBELO_JACK_CYCLE_WATCH_PATH;
#else
const std::string kCycleWatchPath;
#endif

// The graph's cycles (frames) a watching client saw, the first as it started.
std::vector<unsigned> cyclesSeen(const Process& watch) {
    std::vector<unsigned> cycles;
    std::istringstream lines(watch.output());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("cycle ", 0) == 0) {
            cycles.push_back(static_cast<unsigned>(std::stoul(line.substr(6))));
        }
    }
    return cycles;
}

class TransferCycles : public CliOnSim {};

// A card transfer on PipeWire runs at short cycles and gives the desktop its own back
// after; on JACK2 the server's buffer size is never touched.
TEST_F(TransferCycles, AWriteLeavesTheGraphsCycleAsItWas) {
    if (kCycleWatchPath.empty()) {
        GTEST_SKIP() << "jack_cycle_watch is not built";
    }
    startSim({"--card", dir.file("card.bin")});
    Process watch({kCycleWatchPath, "it-cycles" + std::to_string(::getpid())});
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (cyclesSeen(watch).empty() && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(watch.running()) << watch.output();
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_FALSE(cyclesSeen(watch).empty()) << watch.output();
    const unsigned before = cyclesSeen(watch).front();

    const RunResult r = cli({"write-card", sampleFile()});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    // PipeWire takes the short cycle back a cycle or two after the writer's client goes.
    const auto settled = std::chrono::steady_clock::now() + 5s;
    while (cyclesSeen(watch).back() != before && std::chrono::steady_clock::now() < settled) {
        std::this_thread::sleep_for(20ms);
    }
    const std::vector<unsigned> cycles = cyclesSeen(watch);
    EXPECT_EQ(cycles.back(), before) << watch.output();
    // On PipeWire the short cycle and the graph's own, nothing else; on JACK2 its own alone.
    const bool shortened = midi::jackIsPipeWire() && before > midi::kTransferCycleFrames;
    for (const unsigned cycle : cycles) {
        EXPECT_TRUE(cycle == before || (shortened && cycle == midi::kTransferCycleFrames))
            << watch.output();
    }
    const bool changed =
        std::any_of(cycles.begin(), cycles.end(), [&](unsigned cycle) { return cycle != before; });
    EXPECT_EQ(changed, shortened) << watch.output();
}

} // namespace
} // namespace trimbelo::integration
