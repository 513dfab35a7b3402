// A full 64 Kbit write-card over JACK, through the MIDI ports, against a trimbelo-sim that
// runs on the same server: the time per exchange and how many exchanges fit in a period;
// and the read-back's added time as a ratio to the write alone (VerifyCost).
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

#include "TimedWrite.h"
#include "YesPrompter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using namespace trimbelo;

using bench::YesPrompter;

// The MIDI ports on the sim, opened; nothing (and the benchmark skipped) without one.
struct SimPorts {
    MemorySettingsStore settings;
    YesPrompter prompter;
    std::unique_ptr<midi::MidiPorts> ports;
};

bool openSim(benchmark::State& state, SimPorts& sim) {
    if (!midi::jackPeriod()) {
        state.SkipWithError("no JACK server (JACK_DEFAULT_SERVER)");
        return false;
    }
    const char* simPort = std::getenv("TRIMBELO_SIM_PORT");
    const std::string name = simPort != nullptr ? simPort : "Trimbelo";
    midi::MidiPorts::Options options;
    options.api = midi::MidiApi::Jack;
    options.clientName = "bench-blent";
    sim.ports = std::make_unique<midi::MidiPorts>(sim.settings, sim.prompter, options);
    midi::MidiPorts& ports = *sim.ports;
    ports.initPorts();
    ports.buildDeviceMenus();
    const auto in = midi::matchDevice(ports.devices().inputs, name);
    const auto out = midi::matchDevice(ports.devices().outputs, name);
    if (!in || !out || ports.devices().isVirtualInput(static_cast<std::uint32_t>(*in))) {
        state.SkipWithError("no trimbelo-sim on JACK: start trimbelo-sim --midi-api jack");
        return false;
    }
    ports.chooseDevices(
        {static_cast<std::uint32_t>(*in), static_cast<std::uint32_t>(*out), kNoAuditionDevice});
    ports.openAllPorts();
    return true;
}

void BM_WriteCard64KbitOverJack(benchmark::State& state) {
    SimPorts sim;
    if (!openSim(state, sim)) {
        return;
    }
    const auto period = midi::jackPeriod();
    SteadyClock clock;
    BoxConnection box(*sim.ports, clock);
    CardOperations operations(box, sim.prompter);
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
    state.counters["period_frames"] = period->frames;
    state.counters["period_ms"] = period->seconds() * 1e3;
    state.counters["exchanges_per_period"] = exchanges * period->seconds() / perWrite;
}

void BM_VerifyCost64KbitOverJack(benchmark::State& state) {
    SimPorts sim;
    if (!openSim(state, sim)) {
        return;
    }
    SteadyClock clock;
    BoxConnection box(*sim.ports, clock);
    CardOperations operations(box, sim.prompter);
    ConfigurationDocument doc;
    newConfiguration(doc);
    bench::measureVerifyCost(state, operations, doc);
}

BENCHMARK(BM_VerifyCost64KbitOverJack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_WriteCard64KbitOverJack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
