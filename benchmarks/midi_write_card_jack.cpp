// A full 64 Kbit write-card over JACK, through the MIDI ports, against a trimbelo-sim that
// runs on the same server: the time per exchange and how many exchanges fit in a period.
// Beside it, the reference: a bare RtMidi client (an RtMidiIn and an RtMidiOut, as any
// program on RtMidi has them) sending the same requests to the same sim, each waiting for
// its reply. Both report the periods an exchange takes.
//
//   trimbelo-sim --midi-api jack --card-size 64 &
//   midi_write_card_jack          (TRIMBELO_SIM_PORT names another sim than "Trimbelo")

#include "MidiApi.h"
#include "MidiPorts.h"

#include "common/Prompter.h"
#include "device/BoxConnection.h"
#include "device/CardOperations.h"
#include "device/CardTransfer.h"
#include "device/Protocol.h"
#include "document/ConfigurationDocument.h"
#include "settings/MemorySettingsStore.h"

#include "SimPorts.h"
#include "TimedWrite.h"
#include "YesPrompter.h"

#include <benchmark/benchmark.h>
#include <rtmidi/RtMidi.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

namespace {

using namespace trimbelo;

using bench::YesPrompter;

std::string simName() {
    const char* simPort = std::getenv("TRIMBELO_SIM_PORT");
    return simPort != nullptr ? simPort : "Trimbelo";
}

// Status, every block of the image area (the first twice), select: as a write-card.
double writeExchanges() {
    return writeImageBlocks(kSizeCode64Kbit) + 2.0;
}

void reportPeriods(benchmark::State& state, double seconds) {
    const double perWrite = seconds / static_cast<double>(state.iterations());
    state.counters["ms_per_exchange"] = perWrite / writeExchanges() * 1e3;
    if (const auto period = midi::jackPeriod()) {
        state.counters["period_ms"] = period->seconds() * 1e3;
        state.counters["periods_per_exchange"] = perWrite / writeExchanges() / period->seconds();
    }
}

// The MIDI ports on the sim and the card operations over them.
struct SimCard {
    MemorySettingsStore settings;
    YesPrompter prompter;
    std::unique_ptr<midi::MidiPorts> ports;
    SteadyClock clock;
    std::unique_ptr<BoxConnection> box;
    std::unique_ptr<CardOperations> operations;
    ConfigurationDocument doc;

    // Whether the sim is there; the benchmark skipped with the reason when it is not.
    bool open(benchmark::State& state) {
        std::string why;
        ports = bench::openSimPorts(settings, prompter, why);
        if (!ports) {
            state.SkipWithError(why.c_str());
            return false;
        }
        box = std::make_unique<BoxConnection>(*ports, clock);
        operations = std::make_unique<CardOperations>(*box, prompter);
        newConfiguration(doc);
        return true;
    }
};

void BM_WriteCard64KbitOverJack(benchmark::State& state) {
    SimCard sim;
    if (!sim.open(state)) {
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto took = bench::timedWrite(*sim.operations, sim.doc, false); // the write alone
        if (!took) {
            state.SkipWithError("write-card failed (is the sim's card 64 Kbit and ready?)");
            return;
        }
        seconds += *took;
    }
    reportPeriods(state, seconds);
    state.counters["exchanges"] = writeExchanges();
    if (const auto period = midi::jackPeriod()) {
        const double perWrite = seconds / static_cast<double>(state.iterations());
        state.counters["period_frames"] = period->frames;
        state.counters["exchanges_per_period"] = writeExchanges() * period->seconds() / perWrite;
    }
}

void BM_VerifyCost64KbitOverJack(benchmark::State& state) {
    SimCard sim;
    if (sim.open(state)) {
        bench::measureVerifyCost(state, *sim.operations, sim.doc);
    }
}

// The reference: RtMidi's two clients, a reply awaited on a condition variable.
class BareRtMidi {
public:
    BareRtMidi() : in_(RtMidi::UNIX_JACK, "bench-bare"), out_(RtMidi::UNIX_JACK, "bench-bare") {
        in_.ignoreTypes(false, true, true);
        in_.setCallback(
            [](double, std::vector<unsigned char>* m, void* self) {
                auto* bare = static_cast<BareRtMidi*>(self);
                if (m != nullptr && !m->empty() && m->front() == 0xF0) {
                    const std::lock_guard lock(bare->mutex_);
                    ++bare->replies_;
                    bare->cv_.notify_one();
                }
            },
            this);
    }
    bool open() { return openNamed(in_) && openNamed(out_); }
    bool exchange(const Bytes& request) {
        std::unique_lock lock(mutex_);
        const int before = replies_;
        out_.sendMessage(request.data(), request.size());
        return cv_.wait_for(lock, std::chrono::seconds(1), [&] { return replies_ > before; });
    }

private:
    static bool openNamed(RtMidi& rt) {
        for (unsigned i = 0; i < rt.getPortCount(); ++i) {
            if (rt.getPortName(i).find(simName()) != std::string::npos) {
                rt.openPort(i);
                return true;
            }
        }
        return false;
    }

    RtMidiIn in_;
    RtMidiOut out_;
    std::mutex mutex_;
    std::condition_variable cv_;
    int replies_ = 0;
};

void BM_WriteExchangesBareRtMidi(benchmark::State& state) {
    if (!midi::jackPeriod()) {
        state.SkipWithError("no JACK server (JACK_DEFAULT_SERVER)");
        return;
    }
    BareRtMidi bare;
    if (!bare.open()) {
        state.SkipWithError("no trimbelo-sim on JACK: start trimbelo-sim --midi-api jack");
        return;
    }
    std::vector<Bytes> requests{encodeStatusRequest()};
    const std::array<std::uint8_t, kTransferBlockSize> block{};
    // As many writes as the write-card's, all inside the image area.
    const int blocks = writeImageBlocks(kSizeCode64Kbit);
    for (int i = 0; i < blocks; ++i) {
        const auto address = kTransferBlockSize * (1 + static_cast<std::size_t>(i % (blocks - 1)));
        requests.push_back(encodeWriteMemory(static_cast<std::uint16_t>(address), block));
    }
    requests.push_back(encodeSelectConfiguration(0));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Bytes& request : requests) {
            if (!bare.exchange(request)) {
                state.SkipWithError("the sim did not answer");
                return;
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportPeriods(state, seconds);
}

BENCHMARK(BM_VerifyCost64KbitOverJack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_WriteCard64KbitOverJack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WriteExchangesBareRtMidi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
