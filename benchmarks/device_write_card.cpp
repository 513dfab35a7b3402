// A full 64 Kbit write-card against the in-process virtual box: the software cost of an
// exchange, and with the wire model on, the time against what the bytes need on the line.
// The VerifyCost runs give the read-back's added time as a ratio to the write alone.

#include "common/Prompter.h"
#include "device/BoxConnection.h"
#include "device/CardOperations.h"
#include "device/VirtualBox.h"
#include "document/ConfigurationDocument.h"
#include "document/ProgramMap.h"

#include "TimedWrite.h"
#include "YesPrompter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

namespace {

using namespace trimbelo;

using bench::YesPrompter;

// Fills eight socket slots with 202 bytes each: an identifying byte 0x20 to 0x27, the count 200,
// then the 200 bytes it counts. Each payload starts one higher than the slot before, so no two
// slots hold the same data; the highest value, 199 + 7 = 206, still fits a byte.
ConfigurationDocument fullConfiguration() {
    ConfigurationDocument doc;
    newConfiguration(doc);
    for (std::size_t s = 0; s < 8; ++s) {
        SocketSlot& slot = doc.slots[s];
        slot[0] = static_cast<std::uint8_t>(0x20 + s);
        slot[1] = 200;
        for (std::size_t i = 0; i < 200; ++i) {
            slot[2 + i] = static_cast<std::uint8_t>(i + s);
        }
    }
    doc.programMap[0].used = 1;
    return doc;
}

// Running totals over all iterations of one benchmark; writeCard divides them by the iteration
// count at the end.
struct Line {
    std::atomic<std::size_t> bytes{0};
    std::atomic<int> requests{0};
};

// The card operations on a 64 Kbit virtual box, with or without the wire model.
struct Rig {
    // The members below are already built when this body runs, so the wire setting is in place
    // before the first exchange.
    explicit Rig(bool wire) {
        VirtualBoxFaults faults;
        faults.wireModel = wire;
        vbox.setFaults(faults);
    }
    // The order of these members matters: the box and the connection take the clock, the
    // connection takes the box, and the operations take the connection and the prompter.
    SteadyClock clock;
    VirtualBox vbox{clock, kCardSize64Kbit};
    BoxConnection box{vbox, clock};
    YesPrompter prompter;
    CardOperations ops{box, prompter};
    ConfigurationDocument doc = fullConfiguration();
};

void writeCard(benchmark::State& state, bool wire) {
    Rig rig(wire);
    CardOperations& ops = rig.ops;
    ConfigurationDocument& doc = rig.doc;
    Line line;
    rig.vbox.setMonitor([&line](VirtualBox::Direction d, std::span<const std::uint8_t> m) {
        // Bytes count in both directions, but an exchange is counted by its request alone.
        line.bytes += m.size();
        if (d == VirtualBox::Direction::Request) {
            ++line.requests;
        }
    });
    ops.setVerifyAfterWriting(false); // the write alone

    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (ops.writeConfigurationToCard(doc) != Result::Success) {
            state.SkipWithError("write-card failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    const double exchanges = line.requests / iterations;
    state.counters["exchanges"] = exchanges;
    // With 400 requests in 2 writes that took 4 s together, this is 4 / 2 / 200 s, or 10000 µs.
    state.counters["us_per_exchange"] = seconds / iterations / exchanges * 1e6;
    if (wire) {
        const double wireLimit = static_cast<double>(line.bytes) / iterations *
                                 std::chrono::duration<double>(kWireTimePerByte).count();
        state.counters["wire_limit_s"] = wireLimit;
        // A ratio of 1 means the write took no longer than its bytes need one after another; 4 s
        // against a limit of 3.2 s gives 1.25.
        state.counters["wire_ratio"] = seconds / iterations / wireLimit;
    }
}

void BM_WriteCard64Kbit(benchmark::State& state) {
    writeCard(state, false);
}
void BM_WriteCard64KbitWireModel(benchmark::State& state) {
    writeCard(state, true);
}

void verifyCost(benchmark::State& state, bool wire) {
    Rig rig(wire);
    // Each iteration holds two writes, so the benchmark's own time is their sum and the counters
    // tell them apart.
    bench::measureVerifyCost(state, rig.ops, rig.doc);
}

void BM_VerifyCost64Kbit(benchmark::State& state) {
    verifyCost(state, false);
}
void BM_VerifyCost64KbitWireModel(benchmark::State& state) {
    verifyCost(state, true);
}

BENCHMARK(BM_VerifyCost64Kbit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerifyCost64KbitWireModel)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_WriteCard64Kbit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteCard64KbitWireModel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

BENCHMARK_MAIN();
