// A full 64 Kbit write-card over JACK, through the MIDI ports, against a trimbelo-sim that
// runs on the same server: the time per exchange and how many exchanges fit in a period.
//
//   trimbelo-sim --midi-api jack --card-size 64 &
//   midi_write_card_jack          (TRIMBELO_SIM_PORT names another sim than "Trimbelo")

#include "MidiApi.h"
#include "MidiPorts.h"

#include "common/Prompter.h"
#include "device/BoxConnection.h"
#include "device/CardOperations.h"
#include "device/CardTransfer.h"
#include "document/ConfigurationDocument.h"
#include "settings/MemorySettingsStore.h"

#include "SimPorts.h"
#include "TimedWrite.h"
#include "YesPrompter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using namespace trimbelo;

using bench::YesPrompter;

void BM_WriteCard64KbitOverJack(benchmark::State& state) {
    MemorySettingsStore settings;
    YesPrompter prompter;
    std::string why;
    const auto ports = bench::openSimPorts(settings, prompter, why);
    if (!ports) {
        state.SkipWithError(why.c_str());
        return;
    }

    SteadyClock clock;
    BoxConnection box(*ports, clock);
    CardOperations operations(box, prompter);
    operations.setVerifyAfterWriting(false); // the write alone
    ConfigurationDocument doc;
    newConfiguration(doc);

    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (operations.writeConfigurationToCard(doc) != Result::Success) {
            state.SkipWithError("write-card failed (is the sim's card 64 Kbit and ready?)");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Status, every block of the image area (the first twice), select.
    const double exchanges = writeImageBlocks(kSizeCode64Kbit) + 2.0;
    const double perWrite = seconds / static_cast<double>(state.iterations());
    state.counters["exchanges"] = exchanges;
    state.counters["ms_per_exchange"] = perWrite / exchanges * 1e3;
    if (const auto period = midi::jackPeriod()) {
        state.counters["period_frames"] = period->frames;
        state.counters["period_ms"] = period->seconds() * 1e3;
        state.counters["exchanges_per_period"] = exchanges * period->seconds() / perWrite;
    }
}

void BM_VerifyCost64KbitOverJack(benchmark::State& state) {
    MemorySettingsStore settings;
    YesPrompter prompter;
    std::string why;
    const auto ports = bench::openSimPorts(settings, prompter, why);
    if (!ports) {
        state.SkipWithError(why.c_str());
        return;
    }
    SteadyClock clock;
    BoxConnection box(*ports, clock);
    CardOperations operations(box, prompter);
    ConfigurationDocument doc;
    newConfiguration(doc);
    bench::measureVerifyCost(state, operations, doc);
}

BENCHMARK(BM_VerifyCost64KbitOverJack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_WriteCard64KbitOverJack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
