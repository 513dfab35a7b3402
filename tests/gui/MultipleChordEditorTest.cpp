/*
 * Tests the multiple chord editor by clicking its widgets in the main window, then comparing the
 * chord model, the stored socket record, the MIDI sent and the warnings shown. Edits live in the
 * page's model until Apply writes them to the document, so tests read chords() for pending state
 * and stored() for applied state. Modal dialogs are replaced by a hook that runs a test's callback
 * inside the click that opens them. Trigger points run through most tests: they are spread again
 * when chords are switched on or off, and a stored window is built around each point.
 */
#include "FakeMidiSink.h"
#include "GuiFixture.h"
#include "KeyClicks.h"
#include "dialogs/AuditionDialog.h"
#include "editors/EditorButtonRow.h"
#include "editors/multichord/MultipleChordAdvancedDialog.h"
#include "editors/multichord/MultipleChordEditorPage.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/ChannelLamp.h"
#include "widgets/PredefinedChordGroup.h"
#include "widgets/SliderRow.h"
#include "widgets/ThresholdGroup.h"
#include "widgets/TimeoutGroup.h"
#include "widgets/VelocityGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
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

// The main window on socket 12 with "Multiple Chords" chosen; each modal dialog is
// handed to `hand`, and closed with its close box if the hand left it open.
struct MultiChordWindow {
    GuiFixture f;
    FakeMidiSink sink;
    std::function<void(QDialog&)> hand;
    int dialogsRun = 0;

    MultiChordWindow() {
        f.auditionSink = &sink;
        // Shows the dialog without entering a modal loop, so the hand runs synchronously and its
        // results are ready when the opening click returns. A test without a hand gets the dialog
        // rejected at once.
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
        f.command(command::kFirstSocket + 12);
        f.chooseKind("Multiple Chords");
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Discards whatever was sent during setup, so the next take() returns only what the test
        // itself caused.
        sink.take();
    }

    MultipleChordEditorPage* page() {
        return f.find<MultipleChordEditorPage>("multipleChordEditor");
    }
    MultipleChordModel& chords() { return page()->chords(); }
    QPushButton* button(const char* name) { return page()->findChild<QPushButton*>(name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Ticking enables or disables a chord, while display() below chooses which chord is shown for
    // editing. A chord can be displayed without being enabled. Both count chords from 0, so chord
    // 2 in the comments is index 1.
    void tick(int chord) { QTest::mouseClick(page()->enabledBox(chord), Qt::LeftButton); }
    void display(int chord) { QTest::mouseClick(page()->displayedButton(chord), Qt::LeftButton); }
    bool key(int note, Qt::MouseButton b = Qt::LeftButton) {
        return clickKey(*page()->keyboard(), note, b);
    }
    // Refers to the live document slot, so a test that needs the earlier content must take a copy
    // before acting.
    const SocketSlot& stored() { return f.window->document().slots[12]; }
    // The trigger windows of the stored record's blocks: low, high, release low, high.
    std::vector<std::array<int, 4>> storedWindows() {
        // The array is only a buffer with room for eight blocks; entries past the returned count
        // are not read.
        std::array<TriggerBlock, 8> blocks{};
        const std::size_t n = readTriggerBlocks(stored(), blocks);
        std::vector<std::array<int, 4>> out;
        for (std::size_t i = 0; i < n; ++i) {
            out.push_back({blocks[i].triggerLow, blocks[i].triggerHigh, blocks[i].releaseLow,
                           blocks[i].releaseHigh});
        }
        return out;
    }
};

// Notes 48, 60, 64, 67 and 72 on channel 1 at velocity 100, the chord a new record starts with.
const Bytes kCMajorOn{0x90, 0x30, 0x64, 0x90, 0x3C, 0x64, 0x90, 0x40,
                      0x64, 0x90, 0x43, 0x64, 0x90, 0x48, 0x64};
const Bytes kCMajorOff{0x80, 0x30, 0x64, 0x80, 0x3C, 0x64, 0x80, 0x40,
                       0x64, 0x80, 0x43, 0x64, 0x80, 0x48, 0x64};

// Builds one stored chord block: four window bytes, a length and the note-ons, a length and the
// note-offs. With five notes of three bytes each, that is 4 + 1 + 15 + 1 + 15 = 36 bytes.
Bytes block(std::initializer_list<std::uint8_t> window) {
    Bytes out(window);
    out.push_back(15);
    out.insert(out.end(), kCMajorOn.begin(), kCMajorOn.end());
    out.push_back(15);
    out.insert(out.end(), kCMajorOff.begin(), kCMajorOff.end());
    return out;
}

} // namespace

class MultipleChordEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newRecordIsTwoCMajorChords();
    void enablingChordsSpreadsThePoints_data();
    void enablingChordsSpreadsThePoints();
    void lastEnabledChordStaysWithAWarning();
    void emptyChordRefusesApplyAndAudition();
    void keyboardEditsTheDisplayedChord();
    void predefinedChordEnablesTheDisplayedChord();
    void advancedHoldsThresholdBetweenNeighbours();
    void hideClosesOpenDialogs();
};

void MultipleChordEditorTest::newRecordIsTwoCMajorChords() {
    MultiChordWindow w;
    QCOMPARE(w.page()->findChild<QGroupBox*>("multipleChordBox")->title(),
             QString("Multiple Chord Configuration"));
    QVERIFY(w.page()->enabledBox(0)->isChecked());
    QVERIFY(w.page()->enabledBox(1)->isChecked());
    QVERIFY(!w.page()->enabledBox(2)->isChecked());
    QVERIFY(w.page()->displayedButton(0)->isChecked());
    QVERIFY(w.button("applyButton")->isEnabled());
    w.click("applyButton");
    Bytes expected{0x14, 0x49, 0x8A};
    // The two chords sit at points 42 and 84. The trigger range is the point plus or minus 7 and
    // the release range plus or minus 12: 42 gives 35 to 49 and 30 to 54.
    for (const Bytes& b : {block({35, 49, 30, 54}), block({77, 91, 72, 96})}) {
        expected.insert(expected.end(), b.begin(), b.end());
    }
    // Three header bytes and two blocks of 36 make 75; the rest of the slot is not compared.
    QCOMPARE(Bytes(w.stored().begin(), w.stored().begin() + 75), expected);
    QCOMPARE(w.f.window->document().socketDescriptions[12].str(), std::string("Multiple Chords."));
    QVERIFY(!w.button("applyButton")->isEnabled());
    QVERIFY(!w.button("cancelButton")->isEnabled());
    // Selected again, the socket shows its two chords unchanged.
    w.f.command(command::kFirstSocket + 13);
    // Leaving and returning makes the page show the socket from its stored record, and doing so
    // must not count as an edit.
    w.f.command(command::kFirstSocket + 12);
    QCOMPARE(w.f.functionList()->currentText(), QString("Multiple Chords"));
    QVERIFY(w.page()->enabledBox(1)->isChecked());
    QVERIFY(!w.button("applyButton")->isEnabled());
}

void MultipleChordEditorTest::enablingChordsSpreadsThePoints_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("triggerLows");
    QTest::addColumn<int>("displayed");
    // Lows are the evenly spread points less 7. Three chords at 32, 64 and 96 give 25, 57 and 89;
    // four at 25, 50, 75 and 100 give 18, 43, 68 and 93. The chord ticked on last becomes the
    // displayed one.
    QTest::newRow("third") << QList<int>{2} << QList<int>{25, 57, 89} << 2;
    QTest::newRow("all four") << QList<int>{3, 2} << QList<int>{18, 43, 68, 93} << 2;
    // Chord 1 was on display, so switching it off moves the display to chord 2, the one still
    // enabled. A lone chord sits at 64, hence 57.
    QTest::newRow("first off") << QList<int>{0} << QList<int>{57} << 1;
    // A chord at 64 alone would be read as a chord; the fourth keeps two blocks.
    QTest::newRow("first off, fourth on") << QList<int>{0, 3} << QList<int>{35, 77} << 3;
}

void MultipleChordEditorTest::enablingChordsSpreadsThePoints() {
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, triggerLows);
    QFETCH(int, displayed);
    MultiChordWindow w;
    // Clicks are applied in the order listed, which decides the chord displayed at the end.
    for (const int c : clicks) {
        w.tick(c);
    }
    QVERIFY(w.page()->displayedButton(displayed)->isChecked());
    QCOMPARE(w.chords().displayedChord(), displayed);
    w.click("applyButton");
    QList<int> lows;
    for (const auto& window : w.storedWindows()) {
        lows.push_back(window[0]);
    }
    QCOMPARE(lows, triggerLows);
    QVERIFY(w.f.prompter.messages.empty());
}

void MultipleChordEditorTest::lastEnabledChordStaysWithAWarning() {
    MultiChordWindow w;
    w.tick(1);
    // Refused, because chord 2 is already off: the box must go back to ticked and the model must
    // stay enabled.
    w.tick(0);
    QCOMPARE(w.f.prompter.texts(),
             (std::vector<std::string>{"At least one chord must be enabled."}));
    QCOMPARE(w.f.prompter.messages[0].caption, std::string("Multiple Chord Configuration"));
    QCOMPARE(w.f.prompter.messages[0].icon, MessageIcon::Warning);
    QVERIFY(w.page()->enabledBox(0)->isChecked());
    QVERIFY(w.chords().chords()[0].enabled);
    // The point moved from 42 to 64 when chord 2 went off, and the refused click leaves it there.
    QCOMPARE(w.chords().chords()[0].point, 64);
}

void MultipleChordEditorTest::emptyChordRefusesApplyAndAudition() {
    MultiChordWindow w;
    w.display(1);
    // These are the default notes, and clicking a key already in the chord removes it. Chord 2
    // ends up empty but still enabled, while chord 1 keeps its notes.
    for (const int note : {48, 60, 64, 67, 72}) {
        QVERIFY(w.key(note));
    }
    QVERIFY(w.chords().displayed().notes.empty());
    const SocketSlot before = w.stored();
    w.click("applyButton");
    w.click("auditionButton");
    QCOMPARE(w.f.prompter.texts(),
             (std::vector<std::string>{"At least one note must be selected.",
                                       "At least one note must be selected."}));
    QCOMPARE(w.f.prompter.messages[0].caption, std::string("Multiple Chord Configuration"));
    QCOMPARE(w.stored(), before);
    QCOMPARE(w.f.window->document().modified, 0u);
    // The refusal comes before the audition dialog is opened, so the hook was not run.
    QCOMPARE(w.dialogsRun, 0);
}

void MultipleChordEditorTest::keyboardEditsTheDisplayedChord() {
    MultiChordWindow w;
    w.display(1);
    // Channel 3, velocity 40: D3 joins chord 2 only, and chord 2 is played.
    QTest::mouseClick(w.page()->channelButtons()->button(2), Qt::LeftButton);
    w.page()->velocity()->row()->slider()->setValue(40);
    QVERIFY(w.key(62));
    Bytes on = kCMajorOn;
    // Status 0x92 is a note-on for channel 3. The new note goes last, and the older notes keep
    // channel 1 and velocity 100: the channel and velocity controls affected just the added note.
    on.insert(on.end(), {0x92, 62, 40});
    Bytes off = kCMajorOff;
    off.insert(off.end(), {0x82, 62, 40});
    QCOMPARE(w.sink.take(), (std::vector<Bytes>{on, off}));
    QCOMPARE(w.chords().chords()[1].notes.size(), 6u);
    QCOMPARE(w.chords().chords()[0].notes.size(), 5u);
    // With D3 added the notes no longer match a predefined chord, so the root list says so and the
    // type list is disabled.
    QCOMPARE(w.page()->predefined()->rootList()->currentText(), QString("Custom Chord"));
    QVERIFY(!w.page()->predefined()->typeList()->isEnabled());
    // The lamp is polled because it may light after the click has returned.
    QTRY_VERIFY(w.page()->channelButtons()->lamp(2)->lit());
    QCOMPARE(w.page()->keyboard()->keyFill(62), chordNoteTint(true, 40));

    // A right click picks the note's velocity and plays nothing.
    w.page()->velocity()->row()->slider()->setValue(90);
    // The slider was moved to 90 first, so reading 40 afterwards proves that the value came from
    // the note.
    QVERIFY(w.key(62, Qt::RightButton));
    QCOMPARE(w.page()->velocity()->row()->box()->text(), QString("40"));
    QVERIFY(w.sink.take().empty());

    // Chord 1 shows its own notes: no D3, channel 1, its lamp only.
    w.display(0);
    QCOMPARE(w.page()->keyboard()->keyFill(62), plainKeyFill(62));
    QVERIFY(w.page()->channelButtons()->button(0)->isChecked());
    QTRY_VERIFY(!w.page()->channelButtons()->lamp(2)->lit());
    w.click("applyButton");
    const auto windows = w.storedWindows();
    QCOMPARE(windows.size(), 2u);
    // Skips the header (3), chord 1's unchanged block (36) and chord 2's window (4) to reach the
    // note-on length: 6 notes of 3 bytes are 18.
    QCOMPARE(w.stored()[3 + 36 + 4], 18); // chord 2's six note-ons
}

void MultipleChordEditorTest::predefinedChordEnablesTheDisplayedChord() {
    MultiChordWindow w;
    w.display(2); // chord 3, not enabled
    QVERIFY(!w.page()->enabledBox(2)->isChecked());
    QComboBox* root = w.page()->predefined()->rootList();
    root->setCurrentIndex(3); // D
    // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the test emits it
    // by hand.
    Q_EMIT root->activated(3);
    QVERIFY(w.page()->enabledBox(2)->isChecked());
    QVERIFY(w.page()->displayedButton(2)->isChecked());
    QCOMPARE(w.chords().chords()[2].notes[0].note, 50);
    // Choosing a chord enabled the third one, which spread the points again to 32, 64 and 96.
    QCOMPARE(w.chords().chords()[2].point, 96); // spread over three
}

void MultipleChordEditorTest::advancedHoldsThresholdBetweenNeighbours() {
    MultiChordWindow w;
    w.tick(2);
    w.display(1); // points 32, 64, 96: chord 2 is held between 34 % and 66 %
    // Collected here and compared after the click, because a failing check inside the hand returns
    // from the lambda alone.
    std::vector<QString> shown;
    w.hand = [&](QDialog& d) {
        // The reference cast throws if some other dialog was opened.
        auto& a = dynamic_cast<MultipleChordAdvancedDialog&>(d);
        QCOMPARE(a.windowTitle(), QString("Advanced Multiple Chord Properties"));
        QVERIFY(a.threshold()->rising() == nullptr);
        QVERIFY(a.findChildren<QRadioButton*>().isEmpty());
        QCOMPARE(a.threshold()->note()->text(),
                 QString("N.B. The trigger point setting for this chord will be restricted by "
                         "the trigger point setting of other chords."));
        SliderRow* row = a.threshold()->row();
        shown.push_back(row->box()->text());
        // One value above the range, one below and one inside: 90 is held at 66, 10 at 34, and 60
        // stays.
        for (const int p : {90, 10, 60}) {
            row->slider()->setValue(p);
            shown.push_back(row->box()->text());
        }
        QCOMPARE(row->slider()->value(), 60);
        // The slider moves in steps, not tenths of a second: position 4 is 2.0 s, which the model
        // holds as 20.
        a.timeout()->row()->slider()->setValue(4);
        a.timeout()->timeoutOn()->click();
        // The Close button keeps the edits, unlike closing the dialog by its close box.
        QTest::mouseClick(a.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    };
    w.click("advancedButton");
    QCOMPARE(shown, (std::vector<QString>{"50", "66", "34", "60"}));
    QCOMPARE(w.chords().chords()[1].point, 76); // 60 % of 127, nearest level
    QCOMPARE(w.chords().timeout(), 20);         // 2.0 s, on
    w.click("applyButton");
    QCOMPARE(w.stored()[2], 20);
    // Point 76 less and plus 7 gives 69 and 83; less and plus 12 gives 64 and 88.
    QCOMPARE(w.storedWindows()[1], (std::array<int, 4>{69, 83, 64, 88}));

    // The close box drops the edits; "Defaults" would have put the point back.
    w.hand = [&](QDialog& d) {
        auto& a = dynamic_cast<MultipleChordAdvancedDialog&>(d);
        QCOMPARE(a.threshold()->row()->box()->text(), QString("60"));
        a.threshold()->row()->slider()->setValue(40);
        // Puts the threshold back from 40 to 60, but sets the timeout to 1.0 rather than the 2.0
        // applied before.
        QTest::mouseClick(a.findChild<QPushButton*>("defaultsButton"), Qt::LeftButton);
        QCOMPARE(a.threshold()->row()->box()->text(), QString("60"));
        QCOMPARE(a.timeout()->row()->box()->text(), QString("1.0"));
        QVERIFY(a.timeout()->timeoutOn()->isChecked());
        a.close();
    };
    w.click("advancedButton");
    QCOMPARE(w.chords().chords()[1].point, 76);
    // This is the check that shows the edits were dropped: accepting them would have changed the
    // timeout to 1.0 s, whereas the point would read 76 either way.
    QCOMPARE(w.chords().timeout(), 20);
    QCOMPARE(w.dialogsRun, 2);
}

void MultipleChordEditorTest::hideClosesOpenDialogs() {
    MultiChordWindow w;
    bool closedByHide = false;
    w.hand = [&](QDialog& d) {
        auto& a = dynamic_cast<MultipleChordAdvancedDialog&>(d);
        a.threshold()->row()->slider()->setValue(70);
        w.f.command(command::kFirstSocket + 13); // another socket hides the page
        // Hiding the page does not close the dialog on the spot; it goes once events are
        // processed, so the next line polls.
        QVERIFY(a.isVisible());
        QTRY_VERIFY(!a.isVisible());
        // Recorded before the hand returns, since the hook would reject a dialog left open and
        // hide the difference.
        closedByHide = a.result() == QDialog::Rejected;
    };
    w.click("advancedButton");
    QVERIFY(closedByHide);
    // The threshold of 70 was dropped with the rejected dialog, leaving the first of two chords at
    // its usual 42.
    QCOMPARE(w.chords().chords()[0].point, 42);

    w.f.command(command::kFirstSocket + 12);
    // Nothing was applied to this socket before leaving it, so the kind has to be chosen again.
    w.f.chooseKind("Multiple Chords");
    bool auditionClosed = false;
    w.hand = [&](QDialog& d) {
        QVERIFY(dynamic_cast<AuditionDialog*>(&d) != nullptr);
        w.page()->hideEditor();
        // Gives up after two seconds and yields false, so a dialog that stays open fails the test
        // instead of hanging it.
        auditionClosed = QTest::qWaitFor([&] { return !d.isVisible(); }, 2000);
    };
    w.click("auditionButton");
    QVERIFY(auditionClosed);
    QCOMPARE(w.dialogsRun, 2);
}

QTEST_MAIN(MultipleChordEditorTest)
#include "MultipleChordEditorTest.moc"
