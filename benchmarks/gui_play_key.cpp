// Time from a key press in the Play window (key 1, switched socket 1) to the bytes leaving
// through the audition output, and back for the key's release. Every press sounds the
// chord and every release stops it, so each event sends. Reported per key event; the
// median is among the aggregates.
#include "audition/MidiSink.h"
#include "common/Prompter.h"
#include "document/ConfigurationDocument.h"
#include "functions/SocketFunctionRecord.h"
#include "play/PlayWindow.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace trimbelo;
using Steady = std::chrono::steady_clock;

struct StampingSink : MidiSink {
    Result send(std::span<const std::uint8_t> bytes) override {
        last = Steady::now();
        benchmark::DoNotOptimize(bytes.data());
        return Result::Success;
    }
    Steady::time_point last;
};

struct Quiet : Prompter {
    MessageAnswer show(const Message& m) override { return m.defaultButton; }
};

struct Play {
    std::unique_ptr<ConfigurationDocument> doc = std::make_unique<ConfigurationDocument>();
    StampingSink sink;
    Quiet prompter;
    std::unique_ptr<gui::PlayWindow> window;
    bool down = false;

    Play() {
        newConfiguration(*doc);
        // A C major triad on switched socket 1, on while the sensor is on.
        const std::uint8_t chord[] = {0x20, 25,  0x80, 64,   127, 64,   127,  9,   0x90,
                                      60,   100, 0x90, 64,   100, 0x90, 67,   100, 9,
                                      0x80, 60,  0,    0x80, 64,  0,    0x80, 67,  0};
        std::copy(std::begin(chord), std::end(chord), doc->slots[0].begin());
        window = std::make_unique<gui::PlayWindow>(*doc, sink, prompter, nullptr);
        window->start();
        window->show();
    }

    // One key event, press or release; the time until its bytes went out.
    double key() {
        down = !down;
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier,
                        QStringLiteral("1"));
        const auto start = Steady::now();
        QApplication::sendEvent(window.get(), &event);
        if (sink.last < start) {
            return -1.0;
        }
        return std::chrono::duration<double>(sink.last - start).count();
    }
};

Play* play = nullptr;

void keyToSend(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = play->key();
        if (seconds < 0) {
            state.SkipWithError("the key sent nothing");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(keyToSend)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1000)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    Play p;
    play = &p;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
