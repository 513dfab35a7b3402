#include "play/PlayWindow.h"
#include "FakeMidiSink.h"
#include "GuiFixture.h"
#include "RecordBuilders.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "mainwindow/MainMenu.h"
#include "performance/PerformanceEngine.h"
#include "performance/StandardMidiFile.h"
#include "play/PlaySockets.h"

#include <QAction>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace trimbelo {

using testing::Bytes;
using testing::FakeMidiSink;
using testing::GuiFixture;
using testing::noteBlock;
using testing::noteListRecord;
using testing::RangeFields;
using testing::rangeRecord;

namespace {
Bytes allNotesOff() {
    Bytes out;
    // Three bytes for each of the 16 channels, B0 7B 00 up to BF 7B 00, make the 48 bytes that the
    // set-up checks cut from the front of a longer message.
    for (std::uint8_t c = 0; c < 16; ++c) {
        out.insert(out.end(), {static_cast<std::uint8_t>(0xB0 + c), 0x7B, 0x00});
    }
    return out;
}
} // namespace

// The user's session in the window: keys, a slider, Escape, Record, Save, Close.
void playSession(gui::PlayWindow* w, FakeMidiSink& sink, const std::string& saved) {
    // The chooser answers with the path at once, so Save needs no file dialog. It holds the string
    // by reference, which therefore has to outlive the session.
    w->setSaveChooser([&] { return std::optional(saved); });
    w->show();
    // The set-up went out first.
    QVERIFY(!sink.sent.empty());
    QCOMPARE(Bytes(sink.sent[0].begin(), sink.sent[0].begin() + 48), allNotesOff());
    // Drops the set-up bytes, or the first note check below would find them in front of its own
    // message.
    sink.take();

    QTest::mouseClick(w->recordButton(), Qt::LeftButton);
    QVERIFY(w->recorder().isRecording());
    QCOMPARE(w->recordButton()->text(), QString("Stop"));

    QTest::keyPress(w, Qt::Key_1);
    // The note-on is alone here, so starting the recording sent nothing to the sink, although the
    // saved file begins with the set-up's messages.
    QCOMPARE(sink.take(), (std::vector<Bytes>{{0x90, 72, 100}}));
    QVERIFY(w->switchedSocket(0)->isLit());
    QVERIFY(!w->switchedSocket(1)->isLit());

    // Proportional socket 1 by keys on its slider: Page Up is level 16 (x = 32, step 0 of
    // 8), again level 32 (step 1); then the mouse's way, level 64 (step 3).
    QSlider* slider = w->proportionalSocket(0)->slider();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp);
    QTest::keyClick(slider, Qt::Key_PageUp);
    QCOMPARE(slider->value(), 32);
    // The first note-off names note 0 because this socket has not played yet. From then on a new
    // step first ends the old note: 60 goes off before 61 comes on.
    QCOMPARE(sink.take(),
             (std::vector<Bytes>{
                 {0x80, 0, 0x64}, {0x90, 60, 0x64}, {0x80, 60, 0x64}, {0x90, 61, 0x64}}));
    QVERIFY(w->proportionalSocket(0)->isLit());
    slider->setValue(64);
    QCOMPARE(sink.take(), (std::vector<Bytes>{{0x80, 61, 0x64}, {0x90, 63, 0x64}}));

    QTest::keyRelease(w, Qt::Key_1);
    QCOMPARE(sink.take(), (std::vector<Bytes>{{0x80, 72, 100}}));
    QVERIFY(!w->switchedSocket(0)->isLit());

    // Escape silences everything and leaves the window open.
    QTest::keyClick(w, Qt::Key_Escape);
    // Note 63 is still sounding here, yet it gets no note-off of its own: the one message for all
    // channels covers it.
    QCOMPARE(sink.take(), (std::vector<Bytes>{allNotesOff()}));
    QVERIFY(w->isVisible());
    QVERIFY(!w->proportionalSocket(0)->isLit());

    QTest::mouseClick(w->recordButton(), Qt::LeftButton);
    QVERIFY(!w->recorder().isRecording());
    QTest::mouseClick(w->findChild<QPushButton*>("savePerformanceButton"), Qt::LeftButton);

    const FileContents file = readRegularFile(saved);
    QVERIFY(!file.failure);
    const auto midi = readStandardMidiFile(file.bytes);
    QVERIFY(midi);
    // Tempo, the set-up's 16 All Notes Off, eight notes, the 16 of Escape, end of track.
    QCOMPARE(midi->tracks.at(0).size(), std::size_t{1 + 16 + 8 + 16 + 1});
    // Index 17 follows the tempo (0) and the 16 set-up messages (1 to 16). The eight notes fill 17
    // to 24, so 24 is the release of key 1.
    QCOMPARE(midi->tracks[0][17].bytes, (Bytes{0x90, 72, 100}));
    QCOMPARE(midi->tracks[0][24].bytes, (Bytes{0x80, 72, 100}));
    QVERIFY(midi->tracks[0][24].tick >= midi->tracks[0][17].tick);

    QTest::mouseClick(w->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
}

class PlayWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysAndSliderPlayAndAreRecorded();
    void timeOutEndsTheNoteOnTheWindowsTimer();
    void aSocketHeldAtStopIsClosedInTheFile();
    void noAuditionDeviceIsReported();
    void menuItemHasItsShortcut();
};

void PlayWindowTest::keysAndSliderPlayAndAreRecorded() {
    FakeMidiSink sink;
    GuiFixture f;
    f.auditionSink = &sink;
    QTemporaryDir dir;
    const std::string saved = (dir.path() + "/take.mid").toStdString();
    bool drove = false;
    // QVERIFY returns without a value when it fails, which a lambda returning int cannot do. The
    // checks therefore sit in the void playSession, and the flag proves afterwards that they were
    // reached.
    f.runDialog = [&](QDialog& d) {
        if (auto* w = qobject_cast<gui::PlayWindow*>(&d)) {
            drove = true;
            playSession(w, sink, saved);
        }
        return 0;
    };
    f.start();
    auto& doc = f.window->document();
    // The slots are filled before the command opens the window. Slot 0 becomes switched socket 0,
    // played by key 1, and slot 8 becomes proportional socket 0.
    doc.slots[0] = noteListRecord(0x20, 0x80, {noteBlock(64, 127, 72)});
    doc.slots[8] = rangeRecord(RangeFields{.code = 0x50, .timeout = 0x80});
    f.command(gui::command::kPlayConfiguration);
    QVERIFY(drove);
    // Closing set the synthesiser up again.
    QVERIFY(!sink.sent.empty());
    QCOMPARE(Bytes(sink.sent.back().begin(), sink.sent.back().begin() + 48), allNotesOff());
    QVERIFY(f.prompter.messages.empty());
}

void PlayWindowTest::timeOutEndsTheNoteOnTheWindowsTimer() {
    auto doc = std::make_unique<ConfigurationDocument>();
    newConfiguration(*doc);
    doc->slots[0] = noteListRecord(0x20, 1, {noteBlock(64, 127, 60)}); // 100 ms
    FakeMidiSink sink;
    testing::RecordingPrompter prompter;
    gui::PlayWindow w(*doc, sink, prompter, nullptr);
    QVERIFY(w.start());
    w.show();
    sink.take();
    QTest::keyPress(&w, Qt::Key_1);
    QVERIFY(w.switchedSocket(0)->isLit());
    // Polls while events are processed, because the window's timer can fire only then. The 5000 ms
    // are a limit for slow machines; the wait ends as soon as the light goes out.
    QTRY_VERIFY_WITH_TIMEOUT(!w.switchedSocket(0)->isLit(), 5000);
    QCOMPARE(sink.take(), (std::vector<Bytes>{{0x90, 60, 100}, {0x80, 60, 100}}));
    // Held on, the chord does not play again; let go, its note-offs go once more.
    QTest::keyRelease(&w, Qt::Key_1);
    QCOMPARE(sink.take(), (std::vector<Bytes>{{0x80, 60, 100}}));
}

void PlayWindowTest::aSocketHeldAtStopIsClosedInTheFile() {
    auto doc = std::make_unique<ConfigurationDocument>();
    newConfiguration(*doc);
    doc->slots[0] = noteListRecord(0x20, 0x80, {noteBlock(64, 127, 72)});
    FakeMidiSink sink;
    testing::RecordingPrompter prompter;
    gui::PlayWindow w(*doc, sink, prompter, nullptr);
    QTemporaryDir dir;
    const std::string saved = (dir.path() + "/held.mid").toStdString();
    w.setSaveChooser([&] { return std::optional(saved); });
    QVERIFY(w.start());
    w.show();
    QTest::mouseClick(w.recordButton(), Qt::LeftButton);
    QTest::keyPress(&w, Qt::Key_1);
    QCOMPARE(sink.take().back(), (Bytes{0x90, 72, 100}));
    // Stopped with the socket still pressed, then saved.
    QTest::mouseClick(w.recordButton(), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton*>("savePerformanceButton"), Qt::LeftButton);
    const FileContents file = readRegularFile(saved);
    QVERIFY(!file.failure);
    const auto midi = readStandardMidiFile(file.bytes);
    QVERIFY(midi);
    const auto& track = midi->tracks.at(0);
    QVERIFY(track.size() >= 3);
    // The note-off just before the end of the track, no earlier than the note.
    QCOMPARE(track[track.size() - 2].bytes, (Bytes{0x80, 72, 64}));
    QCOMPARE(track[track.size() - 3].bytes, (Bytes{0x90, 72, 100}));
    QVERIFY(track[track.size() - 2].tick >= track[track.size() - 3].tick);
    QTest::keyRelease(&w, Qt::Key_1);
}

void PlayWindowTest::noAuditionDeviceIsReported() {
    GuiFixture f;
    bool shown = false;
    f.runDialog = [&](QDialog& d) {
        // The flag stays set once a play window has appeared, even if a different dialog follows
        // it.
        shown = shown || qobject_cast<gui::PlayWindow*>(&d) != nullptr;
        return 0;
    };
    f.start();
    f.command(gui::command::kPlayConfiguration);
    QVERIFY(!shown);
    QCOMPARE(f.prompter.texts(), (std::vector<std::string>{std::string(texts::kNoAuditionDevice)}));
}

void PlayWindowTest::menuItemHasItsShortcut() {
    GuiFixture f;
    f.start();
    QAction* action = f.window->menu().action(gui::command::kPlayConfiguration);
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), QString("&Play Configuration..."));
    QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F5));
}

} // namespace trimbelo

QTEST_MAIN(trimbelo::PlayWindowTest)
#include "PlayWindowTest.moc"
