// Time from a key press in the Play window (key 1, switched socket 1) to the bytes leaving
// through the audition output, and back for the key's release. Every press sounds the
// chord and every release stops it, so each event sends. Reported per key event; the
// median is among the aggregates.
#include "EventToSend.h"
#include "YesPrompter.h"
#include "document/ConfigurationDocument.h"
#include "play/PlayWindow.h"

#include <QKeyEvent>

#include <memory>

namespace {

using namespace trimbelo;

struct Play {
    std::unique_ptr<ConfigurationDocument> doc = std::make_unique<ConfigurationDocument>();
    bench::StampingSink sink;
    bench::YesPrompter prompter;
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

    // One key event, press or release.
    double key() {
        down = !down;
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier,
                        QStringLiteral("1"));
        return bench::eventToSend(window.get(), event, sink);
    }
};

Play* play = nullptr;

void keyToSend(benchmark::State& state) {
    bench::timeEvents(state, [] { return play->key(); });
}
BENCHMARK(keyToSend)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1000)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Play> p;
    return bench::runWithWidgets(argc, argv, [&] {
        p = std::make_unique<Play>();
        play = p.get();
    });
}
