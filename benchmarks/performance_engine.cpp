// The performance engine's cost per level change: a chord on a switched socket, a scale
// and a controller on two proportional sockets, all sixteen sockets set up, each change
// moving one socket so that it sends. The output goes nowhere.
#include "audition/MidiSink.h"
#include "device/Clock.h"
#include "document/ConfigurationDocument.h"
#include "performance/PerformanceEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace trimbelo;

struct Nowhere : MidiSink {
    Result send(std::span<const std::uint8_t> bytes) override {
        benchmark::DoNotOptimize(bytes.data());
        return Result::Success;
    }
};

template <std::size_t N>
void put(ConfigurationDocument& doc, int socket, const std::uint8_t (&bytes)[N]) {
    std::copy(std::begin(bytes), std::end(bytes),
              doc.slots[static_cast<std::size_t>(socket)].begin());
}

std::unique_ptr<ConfigurationDocument> configuration() {
    auto doc = std::make_unique<ConfigurationDocument>();
    newConfiguration(*doc);
    const std::uint8_t chord[] = {0x20, 19, 0x80, 64, 127,  64, 127, 6,    0x90, 60, 100,
                                  0x90, 64, 100,  6,  0x80, 60, 0,   0x80, 64,   0};
    const std::uint8_t scale[] = {0x50, 18,   0x8A, 0xC0, 5,    254, 32,   40,   0,    0,
                                  4,    0x91, 0xFF, 0x01, 0x64, 4,   0x81, 0xFF, 0x00, 0x40};
    const std::uint8_t controller[] = {0x51, 14, 0x80, 0x00, 0, 254,  128,  0,
                                       0,    0,  4,    0xB0, 7, 0xFF, 0x01, 0};
    put(*doc, 0, chord);
    put(*doc, 8, scale);
    put(*doc, 9, controller);
    return doc;
}

void levelChange(benchmark::State& state) {
    auto doc = configuration();
    Nowhere out;
    SteadyClock clock;
    PerformanceEngine engine(*doc, out, clock);
    engine.start();
    int i = 0;
    for (auto _ : state) {
        ++i;
        engine.setLevel(0, (i & 1) != 0 ? 127 : 0);
        engine.setLevel(8, 1 + (i * 37) % 126);
        engine.setLevel(9, 1 + (i * 53) % 126);
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(levelChange);

} // namespace

BENCHMARK_MAIN();
