// Time from a move of the audition dialog's stimulus slider (a key press on the slider,
// as the user's arrow or Home/End key arrives) to the bytes leaving through the audition
// output. The chord sounds at the bottom of the slider and stops at the top, so every
// move sends. Reported per move; the median is among the aggregates.
#include "EventToSend.h"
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

struct Quiet : Prompter {
    MessageAnswer show(const Message& m) override { return m.defaultButton; }
};

struct Audition {
    ConfigurationDocument doc;
    SocketSlot record{};
    bench::StampingSink sink;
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
        return bench::eventToSend(dialog->stimulus()->slider(), key, sink);
    }
};

Audition* audition = nullptr;

void sliderMoveToSend(benchmark::State& state) {
    bench::timeEvents(state, [] { return audition->move(); });
}
BENCHMARK(sliderMoveToSend)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1000)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Audition> a;
    return bench::runWithWidgets(argc, argv, [&] {
        a = std::make_unique<Audition>();
        audition = a.get();
    });
}
