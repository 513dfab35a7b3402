/*
 * Starts the main window with a synthesiser whose start is put off until after the window shows,
 * then checks the audition output for a good and for a missing SoundFont. startWindow builds the
 * chain: a DeferredSynth around synth_, the MIDI ports that send to it, and a hook that creates
 * SynthStartUp just before the window shows. Sound is not played but drawn out block by block by
 * peak, so loudness and pausing can be tested from the samples. Without the built-in synthesiser
 * the tests are compiled as skips.
 */
#include "GuiFixture.h"
#include "MidiPorts.h"
#include "mainwindow/DevicePorts.h"

#if TRIMBELO_HAVE_BUILTIN_SYNTH
#include "BuiltInSynth.h"
#include "DeferredSynth.h"
#include "mainwindow/SynthStartUp.h"
#endif

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace trimbelo;
using namespace trimbelo::gui;

// The built-in synthesiser at program start: nothing of it starts before the window shows,
// then it starts on a worker; the first note sent meanwhile is heard, and so is one after
// the output has paused. Rendered offline with a named SoundFont.
class SynthStartUpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init before and cleanup after each test function and data row, so each one gets
    // a new folder, window and ports.
    void init();
    void cleanup();
    void theFirstNoteAfterTheWindowShowsIsHeardAndOneAfterAPause();
    void aStartThatFailsAfterTheWindowShows_data();
    void aStartThatFailsAfterTheWindowShows();

#if TRIMBELO_HAVE_BUILTIN_SYNTH
private:
    void startWindow(const std::string& soundFont);
    QAction* entry(const QString& text) const;
    float peak();

    std::unique_ptr<QTemporaryDir> dir_;
    audio::BuiltInSynth synth_;
    std::unique_ptr<audio::DeferredSynth> deferred_;
    std::unique_ptr<testing::GuiFixture> f_;
    std::unique_ptr<midi::MidiPorts> midiPorts_;
    std::unique_ptr<MidiPortsDevices> ports_;
    std::unique_ptr<SynthStartUp> startUp_;
    // Starts as true, so the check fails if the beforeShow hook is not run.
    bool runningBeforeShow_ = true;
#endif
};

#if TRIMBELO_HAVE_BUILTIN_SYNTH

namespace {
const std::string kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
} // namespace

void SynthStartUpTest::init() {
    ::setenv("JACK_DEFAULT_SERVER", "trimbelo-no-such-server", 1);
    dir_ = std::make_unique<QTemporaryDir>();
    f_ = std::make_unique<testing::GuiFixture>();
}

void SynthStartUpTest::cleanup() {
    // Users go before what they use: startUp_ refers to the window, the ports and deferred_, the
    // ports hold a pointer to deferred_, and deferred_ refers to synth_, which is stopped last.
    startUp_.reset();
    f_.reset();
    ports_.reset();
    midiPorts_.reset();
    deferred_.reset();
    synth_.stop();
}

void SynthStartUpTest::startWindow(const std::string& soundFont) {
    // The lambda keeps its own copy of the path, as it can be called after startWindow has
    // returned.
    deferred_ = std::make_unique<audio::DeferredSynth>(synth_, [soundFont] {
        audio::BuiltInSynthOptions o;
        o.soundFont = soundFont;
        o.offline = true;
        return o;
    });
    midi::MidiPorts::Options options;
    options.clientName = "Blent test";
    options.api = midi::MidiApi::Jack;
    options.virtualCardPath = dir_->filePath("virtual-card.bin").toStdString();
    options.auditionSynth = deferred_.get();
    midiPorts_ = std::make_unique<midi::MidiPorts>(f_->settings, f_->prompter, options);
    ports_ = std::make_unique<MidiPortsDevices>(*midiPorts_);
    f_->realPorts = ports_.get();
    f_->auditionSink = &midiPorts_->auditionSink();
    // This runs with the window built but not yet shown, the moment at which the synthesiser must
    // not be running.
    f_->beforeShow = [this](MainWindow& window) {
        startUp_ = std::make_unique<SynthStartUp>(*deferred_, window, *midiPorts_, f_->settings,
                                                  f_->prompter);
        runningBeforeShow_ = synth_.isRunning();
    };
    f_->start();
}

QAction* SynthStartUpTest::entry(const QString& text) const {
    for (QAction* a : f_->find<QMenu>("menuAuditionOutput")->actions()) {
        if (a->text() == text) {
            return a;
        }
    }
    return nullptr;
}

float SynthStartUpTest::peak() {
    // Each call renders the next 4410 frames, so calling it also moves the offline synthesiser
    // forward in time. The largest absolute value of the left channel is the result.
    std::vector<float> left(4410), right(4410);
    synth_.render(left, right);
    float p = 0;
    for (float v : left) {
        p = std::max(p, std::fabs(v));
    }
    return p;
}

void SynthStartUpTest::theFirstNoteAfterTheWindowShowsIsHeardAndOneAfterAPause() {
    if (!QFile::exists(QString::fromStdString(kSoundFont))) {
        QSKIP("timgm6mb-soundfont is not installed");
    }
    startWindow(kSoundFont); // a first start: nothing stored
    QVERIFY(!runningBeforeShow_);
    const std::uint8_t note[] = {0x90, 60, 100};
    // Sent without waiting for the start, so the note may arrive while the worker is still
    // loading; it must be accepted and heard later.
    QCOMPARE(f_->auditionSink->send(note), Result::Success);
    QVERIFY(entry("Built-in synthesiser")->isChecked());
    deferred_->waitForStart();
    QVERIFY2(synth_.isRunning(), synth_.failureText().c_str());
    QVERIFY(peak() > 1e-3f);

    const std::uint8_t off[] = {0x80, 60, 0};
    QCOMPARE(f_->auditionSink->send(off), Result::Success);
    // The pause comes with rendered time, so blocks are drawn until it sets in; 120 of them are
    // the limit, so a synthesiser that goes on fails the check below instead of looping for ever.
    for (int i = 0; i < 120 && !synth_.isPaused(); ++i) {
        peak();
    }
    QVERIFY(synth_.isPaused());
    QCOMPARE(f_->auditionSink->send(note), Result::Success);
    // Sending alone must end the pause, before anything is rendered.
    QVERIFY(!synth_.isPaused());
    QVERIFY(peak() > 1e-3f);
}

void SynthStartUpTest::aStartThatFailsAfterTheWindowShows_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("told");
    // A first start goes on silently without an audition output, as when it was tried
    // before the window; a stored choice says why it is not heard.
    QTest::newRow("first start") << false << "(none)" << false;
    QTest::newRow("stored choice") << true << "Built-in synthesiser" << true;
}

void SynthStartUpTest::aStartThatFailsAfterTheWindowShows() {
    QFETCH(bool, stored);
    QFETCH(QString, checked);
    QFETCH(bool, told);
    if (stored) {
        f_->settings.writeNumber("AuditionDevice", kBuiltInSynthDevice);
        f_->settings.writeString("AuditionDeviceName", "Built-in synthesiser");
    }
    const std::string missing = dir_->filePath("missing.sf2").toStdString();
    startWindow(missing);
    const std::string why = "The built-in synthesiser cannot start: the SoundFont file " + missing +
                            " cannot be loaded";
    const auto toldWhy = [&] {
        return std::any_of(f_->prompter.messages.begin(), f_->prompter.messages.end(),
                           [&](const Message& m) { return m.text == why; });
    };
    deferred_->waitForStart();
    QTRY_COMPARE(entry(checked)->isChecked(), true);
    QTRY_COMPARE(toldWhy(), told);
    // When no message is expected, the wait above passes at once; handling the pending events and
    // comparing again catches one that comes late.
    QCoreApplication::processEvents();
    QCOMPARE(toldWhy(), told);
    QVERIFY(!synth_.isRunning());
}

#else

void SynthStartUpTest::init() {}
void SynthStartUpTest::cleanup() {}
void SynthStartUpTest::theFirstNoteAfterTheWindowShowsIsHeardAndOneAfterAPause() {
    QSKIP("built without FluidSynth");
}
void SynthStartUpTest::aStartThatFailsAfterTheWindowShows_data() {}
void SynthStartUpTest::aStartThatFailsAfterTheWindowShows() {
    QSKIP("built without FluidSynth");
}

#endif

QTEST_MAIN(SynthStartUpTest)
#include "SynthStartUpTest.moc"
