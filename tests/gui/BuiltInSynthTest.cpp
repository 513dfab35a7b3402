/*
 * Drives the main window's audition output menu on real MIDI ports, with a fake synthesiser that
 * keeps the bytes it gets and counts its starts and stops, and in the last test with a real one
 * rendering offline. init() makes ports and fixture anew for each test and startWindow() then
 * opens the window. The tests trigger menu entries and compare what reached the synthesiser with
 * setUpBytes(), which runs the same set-up into a sink of its own. The ports must be in the
 * fixture before startWindow(), and the fixture must go before the ports.
 */
#include "FakeAuditionSynth.h"
#include "FakeMidiSink.h"
#include "GuiFixture.h"
#include "MidiPorts.h"
#include "audition/AuditionSetup.h"
#include "mainwindow/DevicePorts.h"

#if TRIMBELO_HAVE_BUILTIN_SYNTH
#include "BuiltInSynth.h"
#endif

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace trimbelo;
using namespace trimbelo::gui;

// The built-in synthesiser chosen in the Setup menu, on the real ports with a fake
// synthesiser: it gets the program map's set-up, and "SoundFont..." starts it again.
class BuiltInSynthTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void choosingItSendsTheSetUpToIt();
    void aFailedStartIsReportedAndLeavesNoneChosen();
    void aChosenSoundFontIsStoredAndStartsItAgain();
    void theRealSynthesiserSoundsWhatTheAuditionOutputGets();

private:
    void makePorts(AuditionSynth& synth);
    void startWindow();
    QAction* entry(const char* menu, const QString& text) const;
    // What the program map's set-up is for the window's configuration.
    std::vector<std::uint8_t> setUpBytes();

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<testing::GuiFixture> f_;
    // Handed to the ports by address, so init() resets it by assignment and it stays the same
    // object for every test.
    testing::FakeAuditionSynth synth_;
    std::unique_ptr<AuditionSynth> realSynth_; // outlives the ports, as it must
    std::unique_ptr<midi::MidiPorts> midiPorts_;
    std::unique_ptr<MidiPortsDevices> ports_;
};

void BuiltInSynthTest::init() {
    ::setenv("JACK_DEFAULT_SERVER", "trimbelo-no-such-server", 1);
    dir_ = std::make_unique<QTemporaryDir>();
    // Qt Test runs all the slots on one object, so the fake has to lose the bytes, the counts and
    // the canStart an earlier test left in it.
    synth_ = testing::FakeAuditionSynth{};
    makePorts(synth_);
}

// Builds ports and fixture around the given synthesiser. It may be called again before
// startWindow(), as the real synthesiser's test does to replace the fake. The old objects go users
// first: the fixture holds plain pointers to the ports, and ports_ is built on midiPorts_.
void BuiltInSynthTest::makePorts(AuditionSynth& synth) {
    f_.reset();
    ports_.reset();
    midiPorts_.reset();
    f_ = std::make_unique<testing::GuiFixture>();
    // Not a first start, so that the menu choice is what starts it.
    f_->settings.writeNumber("AuditionDevice", kNoAuditionDevice);
    midi::MidiPorts::Options options;
    options.clientName = "Blent test";
    // Together with the server name set in init(), this keeps the machine's own MIDI system out of
    // the test.
    options.api = midi::MidiApi::Jack;
    // The card file lies in this test's temporary directory, so no test finds a card another one
    // left.
    options.virtualCardPath = dir_->filePath("virtual-card.bin").toStdString();
    options.auditionSynth = &synth;
    midiPorts_ = std::make_unique<midi::MidiPorts>(f_->settings, f_->prompter, options);
    ports_ = std::make_unique<MidiPortsDevices>(*midiPorts_);
    f_->realPorts = ports_.get();
    f_->auditionSink = &midiPorts_->auditionSink();
}

// Opens the window and drops the start-up's messages, so that a test can count its own from zero.
void BuiltInSynthTest::startWindow() {
    f_->start();
    // Without a MIDI system the start-up says that MIDI support is missing.
    f_->prompter.messages.clear();
}

void BuiltInSynthTest::cleanup() {
    f_.reset();
    ports_.reset();
    midiPorts_.reset();
}

// Finds an entry by its exact text and gives null if there is none. The menu itself must exist.
QAction* BuiltInSynthTest::entry(const char* menu, const QString& text) const {
    for (QAction* a : f_->find<QMenu>(menu)->actions()) {
        if (a->text() == text) {
            return a;
        }
    }
    return nullptr;
}

// The expected bytes, from the document as it stands at the call, so a test changes the program
// map first. Only the first message is taken, and the comparisons with everything the synthesiser
// got hold only while the set-up goes out as one message.
std::vector<std::uint8_t> BuiltInSynthTest::setUpBytes() {
    testing::FakeMidiSink sink;
    sendAuditionSetup(f_->window->document(), sink, nullptr);
    return sink.sent.empty() ? std::vector<std::uint8_t>() : sink.sent.front();
}

void BuiltInSynthTest::choosingItSendsTheSetUpToIt() {
    startWindow();
    // Index 2 is channel 3, so its program change is 0xC0 + 2 = 0xC2, then 40. It is set before
    // the menu choice because choosing is what sends the set-up.
    f_->window->document().programMap[2].used = 1;
    f_->window->document().programMap[2].program = 40;
    QMenu* audition = f_->find<QMenu>("menuAuditionOutput");
    QVERIFY(audition != nullptr);
    QCOMPARE(audition->actions().first()->text(), QString("(none)"));
    QAction* builtIn = audition->actions().last();
    QCOMPARE(builtIn->text(), QString("Built-in synthesiser"));
    QVERIFY(!builtIn->isChecked());
    QVERIFY(f_->find<QAction>("menuSoundFont") != nullptr);

    builtIn->trigger();
    QVERIFY(builtIn->isChecked());
    QVERIFY(!audition->actions().first()->isChecked());
    QVERIFY(synth_.isRunning());
    QVERIFY(f_->prompter.messages.empty());
    const std::vector<std::uint8_t> expected = setUpBytes();
    // All Notes Off on channel 1 first, and channel 3's program change in it.
    QVERIFY(expected.size() > 3);
    QCOMPARE(expected[0], std::uint8_t(0xB0));
    const std::uint8_t program[] = {0xC2, 40};
    QVERIFY(std::search(expected.begin(), expected.end(), std::begin(program), std::end(program)) !=
            expected.end());
    // Compares everything sent, so a set-up sent twice or a stray byte fails as well.
    QCOMPARE(synth_.sent, expected);

    // "(none)" stops it, and nothing more reaches it.
    synth_.sent.clear();
    audition->actions().first()->trigger();
    QVERIFY(!synth_.isRunning());
    QVERIFY(synth_.sent.empty());
}

void BuiltInSynthTest::aFailedStartIsReportedAndLeavesNoneChosen() {
    synth_.canStart = false;
    startWindow();
    QAction* builtIn = entry("menuAuditionOutput", "Built-in synthesiser");
    QVERIFY(builtIn != nullptr);
    builtIn->trigger();
    // Exactly one message: startWindow() has cleared those of the start-up.
    QCOMPARE(f_->prompter.messages.size(), std::size_t(1));
    QCOMPARE(f_->prompter.messages[0].text,
             std::string("The built-in synthesiser cannot start: no audio output could be opened "
                         "(tried: pulseaudio, alsa)"));
    QVERIFY(!builtIn->isChecked());
    QVERIFY(entry("menuAuditionOutput", "(none)")->isChecked());
    QVERIFY(synth_.sent.empty());

    // Chosen again once it can start: it plays.
    synth_.canStart = true;
    builtIn->trigger();
    QVERIFY(builtIn->isChecked());
    QCOMPARE(synth_.sent, setUpBytes());
}

void BuiltInSynthTest::aChosenSoundFontIsStoredAndStartsItAgain() {
    std::optional<std::string> answer;
    std::string offered = "unasked";
    // Takes the place of the file dialog. It notes the path offered as the current one and returns
    // what answer holds at that moment; an empty answer is a cancel.
    f_->chooseSoundFont = [&](const std::string& current) {
        offered = current;
        return answer;
    };
    startWindow();
    QAction* soundFont = f_->find<QAction>("menuSoundFont");
    QVERIFY(soundFont != nullptr);
    soundFont->trigger(); // cancelled
    // The change from "unasked" to empty shows that the dialog was opened, and with no SoundFont
    // stored yet.
    QCOMPARE(offered, std::string());
    QVERIFY(!f_->settings.readString("SoundFont").has_value());
    QCOMPARE(synth_.starts, 0);

    answer = "/home/user/sounds/Big GM.sf2";
    soundFont->trigger();
    QCOMPARE(f_->settings.readString("SoundFont"), answer);
    // "(none)" was chosen until now: picking a SoundFont also chooses and starts the synthesiser.
    QVERIFY(synth_.isRunning());
    QVERIFY(entry("menuAuditionOutput", "Built-in synthesiser")->isChecked());
    QCOMPARE(synth_.sent, setUpBytes());

    // While it plays, another SoundFont restarts it.
    answer = "/home/user/sounds/Other.sf2";
    soundFont->trigger();
    QCOMPARE(offered, std::string("/home/user/sounds/Big GM.sf2"));
    // One stop in all: the first choice found nothing running, and the second ended what was
    // playing.
    QCOMPARE(synth_.stops, 1);
    QVERIFY(synth_.isRunning());
}

void BuiltInSynthTest::theRealSynthesiserSoundsWhatTheAuditionOutputGets() {
#if TRIMBELO_HAVE_BUILTIN_SYNTH
    // Named, so that the General MIDI set the machine prefers cannot change what is heard.
    const std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (!QFile::exists(QString::fromStdString(soundFont))) {
        QSKIP("timgm6mb-soundfont is not installed");
    }
    audio::BuiltInSynthOptions offline;
    offline.soundFont = soundFont;
    offline.offline = true;
    // Kept in a member because cleanup() takes down the ports after this function has returned,
    // and they still point at it.
    realSynth_ = std::make_unique<audio::BuiltInSynth>(offline);
    auto& synth = static_cast<audio::BuiltInSynth&>(*realSynth_);
    makePorts(synth);
    startWindow();
    entry("menuAuditionOutput", "Built-in synthesiser")->trigger();
    QVERIFY2(synth.isRunning(), synth.failureText().c_str());
    std::vector<float> left(4410), right(4410);
    // Each call renders the next 4410 frames and gives the largest absolute sample of the left
    // channel, so a second call hears what was sent since the first.
    const auto peak = [&] {
        synth.render(left, right);
        float p = 0;
        for (float v : left) {
            p = std::max(p, std::fabs(v));
        }
        return p;
    };
    QVERIFY(peak() < 1e-4f); // the set-up alone is silent
    const std::uint8_t note[] = {0x90, 60, 100};
    QCOMPARE(f_->auditionSink->send(note), Result::Success);
    // The bound is ten times that of the silent check, so leftover noise cannot pass for the note.
    QVERIFY(peak() > 1e-3f);
#else
    QSKIP("built without FluidSynth");
#endif
}

QTEST_MAIN(BuiltInSynthTest)
#include "BuiltInSynthTest.moc"
