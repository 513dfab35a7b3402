#pragma once

#include "audition/MidiSink.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace trimbelo::bench {

// An audition output that notes when bytes last left through it.
struct StampingSink : MidiSink {
    Result send(std::span<const std::uint8_t> bytes) override {
        last = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bytes.data());
        return Result::Success;
    }
    std::chrono::steady_clock::time_point last;
};

// The time from delivering the event to the bytes leaving through the sink, in seconds;
// negative when it sent nothing.
inline double eventToSend(QObject* target, QEvent& event, const StampingSink& sink) {
    const auto start = std::chrono::steady_clock::now();
    QApplication::sendEvent(target, &event);
    if (sink.last < start) {
        return -1.0;
    }
    return std::chrono::duration<double>(sink.last - start).count();
}

// One event per repetition, each timed by hand; an event that sent nothing would time
// nothing and counts as an error.
inline void timeEvents(benchmark::State& state, const std::function<double()>& oneEvent) {
    for (auto _ : state) {
        const double seconds = oneEvent();
        if (seconds < 0) {
            state.SkipWithError("the event sent nothing");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// Runs the registered benchmarks under an offscreen QApplication, with the widgets that
// makeWidgets builds (and keeps) in place.
inline int runWithWidgets(int argc, char** argv, const std::function<void()>& makeWidgets) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    makeWidgets();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace trimbelo::bench
