// Time from a move of the audition dialog's stimulus slider (a key press on the slider,
// as the user's arrow or Home/End key arrives) to the bytes leaving through the audition
// output. The chord sounds at the bottom of the slider and stops at the top, so every
// move sends. Reported per move; the median is among the aggregates.
#include "audition/MidiSink.h"
#include "common/Prompter.h"
#include "dialogs/AuditionDialog.h"
#include "document/ConfigurationDocument.h"
#include "editors/chord/ChordModel.h"
#include "widgets/SliderRow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace trimbelo;
using Clock = std::chrono::steady_clock;

struct StampingSink : MidiSink {
    Result send(std::span<const std::uint8_t> bytes) override {
        last = Clock::now();
        benchmark::DoNotOptimize(bytes.data());
        return Result::Success;
    }
    Clock::time_point last;
};

struct Quiet : Prompter {
    MessageAnswer show(const Message& m) override { return m.defaultButton; }
};

struct Audition {
    ConfigurationDocument doc;
    SocketSlot record{};
    StampingSink sink;
    Quiet prompter;
    std::unique_ptr<gui::AuditionDialog> dialog;
    bool atTop = true;

    Audition() {
        newConfiguration(doc);
        ChordModel chord; // C major, falling at 50 %: levels 0-63 sound it
        chord.Load(12, record, doc);
        chord.buildRecord(prompter);
        dialog =
            std::make_unique<gui::AuditionDialog>(doc, record, nullptr, sink, prompter, nullptr);
        dialog->start();
        dialog->show();
        dialog->stimulus()->slider()->setValue(100);
    }

    // One move, bottom to top or back; the time until its bytes went out.
    double move() {
        atTop = !atTop;
        QKeyEvent key(QEvent::KeyPress, atTop ? Qt::Key_End : Qt::Key_Home, Qt::NoModifier);
        const auto start = Clock::now();
        QApplication::sendEvent(dialog->stimulus()->slider(), &key);
        // A move that sent nothing would time nothing: it counts as an error.
        if (sink.last < start) {
            return -1.0;
        }
        return std::chrono::duration<double>(sink.last - start).count();
    }
};

Audition* audition = nullptr;

void sliderMoveToSend(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = audition->move();
        if (seconds < 0) {
            state.SkipWithError("the move sent nothing");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(sliderMoveToSend)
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
    Audition a;
    audition = &a;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
