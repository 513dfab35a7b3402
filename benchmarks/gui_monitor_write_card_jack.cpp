// A full 64 Kbit write-card over JACK against a trimbelo-sim, as Blent runs it: the
// exchange on a worker thread through the monitor's tap, the GUI thread running its event
// loop, with the MIDI Monitor window closed and with it open and filling. The goal: a
// ratio of open to closed of at most 1.02. Each write's time goes to stderr as well: on a
// busy machine a reply now and then needs a resend, and its wait for late replies (about
// 3.5 s) swamps the mean; ratio_best compares the quickest of each.
//
//   trimbelo-sim --midi-api jack --card-size 64 &
//   gui_monitor_write_card_jack   (TRIMBELO_SIM_PORT names another sim than "Trimbelo")

#include "common/Prompter.h"
#include "device/BoxConnection.h"
#include "device/CardOperations.h"
#include "document/ConfigurationDocument.h"
#include "monitor/MidiMonitor.h"
#include "monitor/MidiMonitorWindow.h"
#include "monitor/MonitoredTransport.h"
#include "settings/MemorySettingsStore.h"

#include "SimPorts.h"
#include "YesPrompter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using namespace trimbelo;

// One write, the GUI thread running its events meanwhile; its time in seconds, or a
// negative number when it failed.
double timedWrite(CardOperations& operations, ConfigurationDocument& doc) {
    const auto start = std::chrono::steady_clock::now();
    std::atomic<bool> done{false};
    Result result = Result::Failed;
    std::thread worker([&] {
        result = operations.writeConfigurationToCard(doc);
        done = true;
    });
    while (!done) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result == Result::Success ? seconds : -1.0;
}

// Each iteration writes once with the window closed and once with it open, in turn
// first, so that the load of a shared machine falls on both alike.
void BM_WriteCard64KbitMonitorOpenAndClosed(benchmark::State& state) {
    MemorySettingsStore settings;
    bench::YesPrompter prompter;
    std::string why;
    const auto ports = bench::openSimPorts(settings, prompter, why);
    if (!ports) {
        state.SkipWithError(why.c_str());
        return;
    }
    SteadyClock clock;
    MidiMonitor monitor(clock);
    MonitoredTransport tapped(*ports, monitor);
    BoxConnection box(tapped, clock);
    CardOperations operations(box, prompter);
    operations.setVerifyAfterWriting(false); // the write alone, open or closed
    ConfigurationDocument doc;
    newConfiguration(doc);
    gui::MidiMonitorWindow window(monitor, {&prompter, {}, {}});

    double closedSum = 0;
    double openSum = 0;
    double closedMin = 1e9;
    double openMin = 1e9;
    bool openFirst = false;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool open = (pass == 0) == openFirst;
            if (open) {
                window.show();
            } else {
                window.hide();
            }
            const double seconds = timedWrite(operations, doc);
            if (seconds < 0) {
                state.SkipWithError("write-card failed (is the sim's card 64 Kbit and ready?)");
                return;
            }
            std::fprintf(stderr, "%s %.0f\n", open ? "open" : "closed", seconds * 1e3);
            (open ? openSum : closedSum) += seconds;
            double& least = open ? openMin : closedMin;
            least = std::min(least, seconds);
        }
        openFirst = !openFirst;
    }
    window.hide();
    const auto n = static_cast<double>(state.iterations());
    state.counters["closed_ms"] = closedSum / n * 1e3;
    state.counters["open_ms"] = openSum / n * 1e3;
    state.counters["ratio_mean"] = openSum / closedSum;
    state.counters["ratio_best"] = openMin / closedMin;
    state.counters["lines_kept"] = static_cast<double>(monitor.size());
}

BENCHMARK(BM_WriteCard64KbitMonitorOpenAndClosed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(6);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
