/*
 * Drives the drum page and its two dialogs in the main window, checking both the stored record
 * bytes and the MIDI messages sent for audition. DrumWindow prepares a socket, either with a given
 * record or by choosing a new drum, and replaces the running of modal dialogs with a hook. That
 * hook shows the dialog, passes it to `hand` and returns its result, so a click that opens a
 * dialog comes back after the dialog is done. A test therefore has to set `hand` before that
 * click. Edits stay in the page's working record until Apply writes the slot.
 */
#include "FakeMidiSink.h"
#include "GuiFixture.h"
#include "KeyClicks.h"
#include "dialogs/AuditionDialog.h"
#include "editors/EditorButtonRow.h"
#include "editors/drum/DrumAdvancedDialog.h"
#include "editors/drum/DrumEditorPage.h"
#include "editors/drum/DrumModel.h"
#include "widgets/SliderRow.h"
#include "widgets/ThresholdGroup.h"
#include "widgets/VelocityGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using namespace trimbelo::testing;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The main window with "Drum Configuration" chosen for a socket; each modal dialog is
// handed to `hand`, and closed with its close box if the hand left it open.
struct DrumWindow {
    GuiFixture f;
    FakeMidiSink sink;
    // May stay empty; a dialog is then shown and rejected straight away.
    std::function<void(QDialog&)> hand;
    int dialogsRun = 0;
    int socket;

    explicit DrumWindow(int s, const Bytes& stored = {}) : socket(s) {
        f.auditionSink = &sink;
        // The hook captures `this`, so a DrumWindow must stay where it was constructed and not be
        // copied or moved.
        f.runDialog = [this](QDialog& d) {
            ++dialogsRun;
            d.show();
            if (hand) {
                hand(d);
            }
            if (d.isVisible()) {
                d.reject();
            }
            return d.result();
        };
        f.start();
        // The bytes have to be in the slot before the socket command, which loads the page from
        // it. With no stored record nothing is copied, and the drum is chosen from the function
        // list below.
        std::copy(stored.begin(), stored.end(), slot().begin());
        f.command(command::kFirstSocket + socket);
        if (stored.empty()) {
            f.chooseKind("Drum Configuration");
        }
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Drops whatever was sent while the page came up, so later checks see just the messages of
        // their own step.
        sink.take();
    }

    DrumEditorPage* page() { return f.find<DrumEditorPage>("drumEditor"); }
    QPushButton* button(const char* name) { return page()->findChild<QPushButton*>(name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    SocketSlot& slot() { return f.window->document().slots[static_cast<std::size_t>(socket)]; }
    int sound() { return page()->drum().sound(); }
    // Bytes 3 to 6 are two low and high pairs, the velocity windows that the threshold controls
    // set.
    Bytes windowOf(const SocketSlot& s) { return Bytes(s.begin() + 3, s.begin() + 7); }
    Bytes start(const SocketSlot& s, std::size_t n) {
        return Bytes(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
};

// Byte 1 counts the ten bytes after it, up to index 11. Byte 7 is the length of the note-on that
// follows (0x99, 60, 100: channel 10, sound 60, velocity 100), and the 0 at index 11 is an empty
// note-off list. The last three zeros lie behind the record.
const Bytes kNewDrumOnSocket3{0x23, 10, 0x80, 0, 64, 0, 64, 3, 0x99, 60, 100, 0, 0, 0, 0};

} // namespace

class DrumEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newDrumRecordIsStored();
    void keyAndSoundListKeepInStep();
    void cancelPutsTheStoredRecordBack();
    void advancedWorksOnTheRecord_data();
    void advancedWorksOnTheRecord();
    void advancedOnSwitchedSocketLeavesTheWindows();
    void hideClosesOpenDialogs();
};

void DrumEditorTest::newDrumRecordIsStored() {
    DrumWindow w(3);
    QCOMPARE(w.page()->findChild<QGroupBox*>("drumBox")->title(),
             QString("Drum Channel Configuration"));
    QVERIFY(w.button("applyButton")->isEnabled());
    QCOMPARE(w.page()->soundList()->currentIndex(), 60);
    QCOMPARE(w.page()->velocity()->row()->box()->text(), QString("100"));
    w.slot()[12] = 0x77; // a new record clears bytes 12 to 14 of the working copy
    w.click("applyButton");
    QCOMPARE(w.start(w.slot(), kNewDrumOnSocket3.size()), kNewDrumOnSocket3);
    // List indices are note numbers, so entry 60 supplies the description of sound 60.
    QCOMPARE(QString::fromStdString(w.f.window->document().socketDescriptions[3].str()),
             "Drum sound " + w.page()->soundList()->itemText(60));
    QVERIFY(!w.button("applyButton")->isEnabled());
    QVERIFY(!w.button("cancelButton")->isEnabled());
}

void DrumEditorTest::keyAndSoundListKeepInStep() {
    // A chord record is not a drum: the page replaces it and can apply at once.
    const Bytes chord{0x14, 0x0D, 0x8A, 0, 63, 0, 73, 3, 0x90, 60, 100, 3, 0x80, 60, 100};
    DrumWindow w(12, chord);
    w.f.chooseKind("Drum Configuration");
    QVERIFY(w.button("applyButton")->isEnabled());
    QCOMPARE(w.sound(), 60);

    QVERIFY(clickKey(*w.page()->keyboard(), 38));
    QCOMPARE(w.page()->soundList()->currentIndex(), 38);
    QCOMPARE(w.page()->keyboard()->keyFill(38), kHighlightRed);
    QCOMPARE(w.page()->keyboard()->keyFill(60), plainKeyFill(60));
    // Exactly one message: a note-on for channel 10 (0x90 | 9) at the record's velocity, with no
    // note-off.
    QCOMPARE(w.sink.take(), (std::vector<Bytes>{{0x99, 38, 100}}));

    w.page()->velocity()->row()->slider()->setValue(80);
    QComboBox* list = w.page()->soundList();
    list->setCurrentIndex(42);
    // setCurrentIndex() does not emit activated(), which QComboBox keeps for a choice by the user,
    // so the test emits it.
    Q_EMIT list->activated(42);
    QCOMPARE(w.page()->keyboard()->keyFill(42), kHighlightRed);
    QCOMPARE(w.page()->keyboard()->keyFill(38), plainKeyFill(38));
    // The new velocity is used, and the single message shows that moving the slider sent nothing
    // by itself.
    QCOMPARE(w.sink.take(), (std::vector<Bytes>{{0x99, 42, 80}}));

    w.click("applyButton");
    // The chord's windows 0-63 and 0-73 have given way to the new drum's 0-64, and its note-off
    // list is gone.
    QCOMPARE(w.start(w.slot(), 12), (Bytes{0x14, 10, 0x80, 0, 64, 0, 64, 3, 0x99, 42, 80, 0}));
    QCOMPARE(w.f.functionList()->currentText(), QString("Drum Configuration"));
}

void DrumEditorTest::cancelPutsTheStoredRecordBack() {
    DrumWindow w(3);
    w.click("applyButton");
    QVERIFY(clickKey(*w.page()->keyboard(), 50));
    QCOMPARE(w.sound(), 50);
    QTRY_VERIFY(w.button("cancelButton")->isEnabled());
    w.click("cancelButton");
    QCOMPARE(w.sound(), 60);
    QCOMPARE(w.page()->soundList()->currentIndex(), 60);
    QVERIFY(!w.button("applyButton")->isEnabled());
    // Byte 9 holds the sound. Key 50 changed the working record alone, so the slot still has 60.
    QCOMPARE(w.slot()[9], 60);
}

void DrumEditorTest::advancedWorksOnTheRecord_data() {
    QTest::addColumn<Bytes>("storedWindow");
    QTest::addColumn<QString>("steps"); // slider positions, R(ising), F(alling), D(efaults)
    QTest::addColumn<Bytes>("window");
    QTest::addColumn<QString>("shown");
    // The slider is in percent of 127: 50 % is 63.5, stored as 64. Falling keeps 0 to the level,
    // Rising the level to 127.
    QTest::newRow("falling at 50 %") << Bytes{0, 20, 0, 20} << "50" << Bytes{0, 64, 0, 64} << "50F";
    QTest::newRow("falling at 0 %") << Bytes{0, 64, 0, 64} << "0" << Bytes{0, 0, 0, 0} << "0F";
    QTest::newRow("turned to rising")
        << Bytes{0, 64, 0, 64} << "R" << Bytes{64, 127, 64, 127} << "50R";
    // The dialog keeps showing the choice; the record's window says Falling from then on.
    QTest::newRow("rising to 0 % reads falling")
        << Bytes{64, 127, 64, 127} << "0 30" << Bytes{0, 38, 0, 38} << "30R";
    // The window 0-127 reads as Falling at 100 %. Choosing Rising changes the button shown but
    // leaves the bytes alone.
    QTest::newRow("rising on 0-127 stays falling")
        << Bytes{0, 127, 0, 127} << "R" << Bytes{0, 127, 0, 127} << "100R";
    // The level is carried over: 100 to 127 becomes 0 to 100, and 100 / 127 is 78.7 %, shown as
    // 79.
    QTest::newRow("falling from rising")
        << Bytes{100, 127, 100, 127} << "F" << Bytes{0, 100, 0, 100} << "79F";
    QTest::newRow("defaults") << Bytes{100, 127, 100, 127} << "D" << Bytes{0, 64, 0, 64} << "50F";
}

void DrumEditorTest::advancedWorksOnTheRecord() {
    QFETCH(Bytes, storedWindow);
    QFETCH(QString, steps);
    QFETCH(Bytes, window);
    QFETCH(QString, shown);
    Bytes stored{0x14, 10, 0x80, 0, 0, 0, 0, 3, 0x99, 36, 90, 0};
    // Fills the four zeros at bytes 3 to 6, so each row's storedWindow must be four bytes long.
    std::copy(storedWindow.begin(), storedWindow.end(), stored.begin() + 3);
    DrumWindow w(12, stored);
    QCOMPARE(w.f.functionList()->currentText(), QString("Drum Configuration"));
    QString seen;
    w.hand = [&](QDialog& d) {
        // The cast to a reference throws std::bad_cast if another dialog turns up.
        auto& a = dynamic_cast<DrumAdvancedDialog&>(d);
        QCOMPARE(a.windowTitle(), QString("Advanced Drum Properties"));
        QVERIFY(a.threshold()->row()->slider()->isEnabled());
        for (const QString& step : steps.split(' ')) {
            if (step == "R") {
                QTest::mouseClick(a.threshold()->rising(), Qt::LeftButton);
            } else if (step == "F") {
                QTest::mouseClick(a.threshold()->falling(), Qt::LeftButton);
            } else if (step == "D") {
                QTest::mouseClick(a.findChild<QPushButton*>("defaultsButton"), Qt::LeftButton);
            } else {
                a.threshold()->row()->slider()->setValue(step.toInt());
            }
        }
        // For example "30R": the box text, then the button checked. If a check above returns
        // early, `seen` stays empty and the comparison with `shown` fails.
        seen = a.threshold()->row()->box()->text() +
               (a.threshold()->rising()->isChecked() ? "R" : "F");
        a.close(); // the close box keeps every change too
    };
    w.click("advancedButton");
    QCOMPARE(w.dialogsRun, 1);
    QCOMPARE(seen, shown);
    QTRY_VERIFY(w.button("applyButton")->isEnabled());
    w.click("applyButton");
    QCOMPARE(w.windowOf(w.slot()), window);
}

void DrumEditorTest::advancedOnSwitchedSocketLeavesTheWindows() {
    const Bytes stored{0x25, 10, 0x80, 90, 127, 90, 127, 3, 0x99, 36, 90, 0};
    DrumWindow w(5, stored);
    w.hand = [&](QDialog& d) {
        auto& a = dynamic_cast<DrumAdvancedDialog&>(d);
        QVERIFY(!a.threshold()->row()->slider()->isEnabled());
        // A fixed display, not the stored level: 90 of 127 would read 71 %.
        QCOMPARE(a.threshold()->row()->box()->text(), QString("50"));
        QVERIFY(a.threshold()->rising()->isChecked());
        QTest::mouseClick(a.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    };
    w.click("advancedButton");
    QVERIFY(!w.button("applyButton")->isEnabled());
    // Apply is disabled and would ignore a mouse click, so the signal is emitted directly to store
    // the working record.
    Q_EMIT w.button("applyButton")->clicked(); // what the record holds now
    QCOMPARE(w.windowOf(w.slot()), (Bytes{90, 127, 90, 127}));
}

void DrumEditorTest::hideClosesOpenDialogs() {
    DrumWindow w(12);
    bool advancedClosed = false;
    bool auditionClosed = false;
    w.hand = [&](QDialog& d) {
        w.f.command(command::kFirstSocket + 13); // another socket hides the page
        // The dialog must still be up when the command returns and close in a later turn of the
        // event loop, which qWaitFor() runs for up to two seconds.
        const bool stillUp = d.isVisible();
        const bool closed = QTest::qWaitFor([&] { return !d.isVisible(); }, 2000);
        if (qobject_cast<DrumAdvancedDialog*>(&d) != nullptr) {
            advancedClosed = stillUp && closed;
        } else if (qobject_cast<AuditionDialog*>(&d) != nullptr) {
            auditionClosed = stillUp && closed;
        }
    };
    w.click("advancedButton");
    // The hand left socket 13 selected, and nothing was applied on 12, so the drum has to be
    // chosen again before the second dialog.
    w.f.command(command::kFirstSocket + 12);
    w.f.chooseKind("Drum Configuration");
    w.click("auditionButton");
    QCOMPARE(w.dialogsRun, 2);
    QVERIFY(advancedClosed);
    QVERIFY(auditionClosed);
}

QTEST_MAIN(DrumEditorTest)
#include "DrumEditorTest.moc"
