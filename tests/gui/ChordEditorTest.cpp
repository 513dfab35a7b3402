#include "FakeMidiSink.h"
#include "KeyClicks.h"
#include "RecordingPrompter.h"
#include "dialogs/AuditionDialog.h"
#include "editors/EditorButtonRow.h"
#include "editors/chord/ChordAdvancedDialog.h"
#include "editors/chord/ChordEditorPage.h"
#include "editors/chord/ChordModel.h"
#include "editors/framework/FrameworkCallback.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/ChannelLamp.h"
#include "widgets/SliderRow.h"
#include "widgets/ThresholdGroup.h"
#include "widgets/TimeoutGroup.h"
#include "widgets/VelocityGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace trimbelo;
using namespace trimbelo::gui;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The chord editor's panel on a document of its own, with a recording prompter and
// audition output, and a hand that answers each modal dialog.
struct ChordPage {
    ConfigurationDocument doc;
    testing::RecordingPrompter prompter;
    testing::FakeMidiSink sink;
    WorkingCopies working;
    // Called with the dialog already shown, and replaced by tests between clicks. When it is
    // empty, the dialog is rejected straight away.
    std::function<void(QDialog&)> hand;
    int dialogsRun = 0;
    // Declared last and therefore destroyed first, while the prompter, sink and working copies it
    // was constructed with still exist.
    std::unique_ptr<ChordEditorPage> page;

    explicit ChordPage(int socket) {
        newConfiguration(doc);
        AuditionContext audition;
        audition.document = &doc;
        audition.sink = &sink;
        audition.prompter = &prompter;
        // Shows the dialog and lets the hand work on it directly instead of calling exec(). No
        // event loop runs here by itself, so a hand that waits for posted events or timers must
        // use QTRY_VERIFY or qWait. A dialog the hand leaves open is rejected, so none outlives
        // the call and the result is settled.
        audition.runDialog = [this](QDialog& d) {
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
        page =
            std::make_unique<ChordEditorPage>(prompter, audition, working.workingRecord, nullptr);
        // Takes the part of the surrounding window: the signal only announces the apply, and this
        // call stores the model in the document. The socket is captured by value, so applying goes
        // to the constructor's socket even if load() is later given another.
        QObject::connect(page.get(), &EditorPage::applied, [this, socket](EditorKind) {
            frameworkCallback(doc, socket, *page->model(), FrameworkAction::Apply, working);
        });
        load(socket);
        page->resize(720, 420);
        page->show();
    }

    void load(int socket) {
        // The page edits a copy of the slot, so the document keeps its old record until the change
        // is applied.
        working.workingRecord = doc.slots[static_cast<std::size_t>(socket)];
        page->load(socket, working.workingRecord, doc);
    }

    ChordModel& chord() { return page->chord(); }
    QPushButton* button(const char* name) { return page->findChild<QPushButton*>(name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    bool key(int note, Qt::MouseButton b = Qt::LeftButton) {
        return testing::clickKey(*page->keyboard(), note, b);
    }
};

// Takes plain ints so that status bytes and note numbers can be listed without narrowing errors.
// Values must lie in 0-255, as the cast cuts off anything above.
Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (const int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

// Note-ons on channel 1 for C2, C3, E3, G3 and C4 at velocity 100, three bytes per note. The whole
// chord travels as one message, so the tests compare it as one entry in the sink.
const Bytes kCMajorOn =
    bytes({0x90, 48, 100, 0x90, 60, 100, 0x90, 64, 100, 0x90, 67, 100, 0x90, 72, 100});
const Bytes kCMajorOff =
    bytes({0x80, 48, 100, 0x80, 60, 100, 0x80, 64, 100, 0x80, 67, 100, 0x80, 72, 100});

} // namespace

class ChordEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newChordShowsCMajor();
    void keyClickTogglesNoteAndPlaysChord();
    void rightClickPicksVelocity();
    void applyStoresTheRecordThroughTheFramework();
    void noNotesRefusesApplyAndAudition();
    void advancedCloseKeepsCopiesCloseBoxDropsThem();
    void advancedOnSwitchedSocketHoldsFiftyPercent();
    void hideClosesOpenDialogs();
    void auditionSliderPlaysTheChord();
    void auditionTimeoutSilencesTheChord();
    void auditionWithoutDeviceOpensNothing();
};

void ChordEditorTest::newChordShowsCMajor() {
    ChordPage p(3);
    QCOMPARE(p.page->rootList()->currentText(), QString("C"));
    QCOMPARE(p.page->typeList()->currentText(), QString("Major"));
    QVERIFY(p.page->typeList()->isEnabled());
    // "Custom Chord" at index 0 plus the twelve roots. C is therefore index 1 and D, two semitones
    // up, index 3.
    QCOMPARE(p.page->rootList()->count(), 13);
    QCOMPARE(p.page->rootList()->itemText(0), QString("Custom Chord"));
    QVERIFY(p.page->channelButtons()->button(0)->isChecked());
    // The lamp may light only once events are processed, so this check keeps the event loop
    // running until it does.
    QTRY_VERIFY(p.page->channelButtons()->lamp(0)->lit());
    QVERIFY(!p.page->channelButtons()->lamp(1)->lit());
    QVERIFY(p.button("applyButton")->isEnabled()); // a new kind can be applied at once
    QCOMPARE(p.page->velocity()->row()->box()->text(), QString("100"));

    // Minor on D, then a channel: the chord moves, the lamps follow.
    p.page->rootList()->setCurrentIndex(3);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the signal is sent by hand.
    Q_EMIT p.page->rootList()->activated(3);
    p.page->typeList()->setCurrentIndex(1);
    Q_EMIT p.page->typeList()->activated(1);
    // The chord's third note is 64 in C major. Minor lowers it to 63 and the root D raises it by
    // two semitones, giving 65.
    QCOMPARE(p.chord().notes()[2].note, 65); // 63 + 2
    QTest::mouseClick(p.page->channelButtons()->button(4), Qt::LeftButton);
    QCOMPARE(p.chord().currentChannel(), 4);
    QVERIFY(p.page->channelButtons()->button(4)->isChecked());
    QVERIFY(!p.page->channelButtons()->button(0)->isChecked());
}

void ChordEditorTest::keyClickTogglesNoteAndPlaysChord() {
    ChordPage p(12);
    // The keys are clicked by position, so the window has to be on screen before the first click.
    QVERIFY(QTest::qWaitForWindowExposed(p.page.get()));
    p.sink.take();
    // D3 is added on channel 1: the six note-ons on press, the six note-offs on release.
    QVERIFY(p.key(62));
    QCOMPARE(p.chord().notes().size(), 6u);
    Bytes on = kCMajorOn;
    // An added note goes to the end of the chord, not to its place by pitch, and the expected
    // bytes follow that order.
    on.insert(on.end(), {0x90, 62, 100});
    Bytes off = kCMajorOff;
    off.insert(off.end(), {0x80, 62, 100});
    QCOMPARE(p.sink.take(), (std::vector<Bytes>{on, off}));
    QCOMPARE(p.page->rootList()->currentText(), QString("Custom Chord"));
    QVERIFY(!p.page->typeList()->isEnabled());

    // Again: removed, and the five left are played.
    QVERIFY(p.key(62));
    // Removing a note keeps the order of the others, so the plain C major constants fit again.
    QCOMPARE(p.sink.take(), (std::vector<Bytes>{kCMajorOn, kCMajorOff}));

    // A double click is two presses: the note comes and goes again.
    QVERIFY(testing::clickKey(*p.page->keyboard(), 62, Qt::LeftButton, true));
    QCOMPARE(p.chord().notes().size(), 5u);
    // Two presses and two releases, each sending one message.
    QCOMPARE(p.sink.take().size(), 4u);

    // On channel 3 the same key adds a note there and lights its lamp.
    QTest::mouseClick(p.page->channelButtons()->button(2), Qt::LeftButton);
    QVERIFY(p.key(60));
    // Index 5 is the note just added behind the first five. Status 0x92 is a note-on for channel
    // 3, as MIDI counts channels from 0. Key 60 now holds a note on channel 1 and another on
    // channel 3.
    QCOMPARE(p.chord().notes()[5].status, 0x92);
    QTRY_VERIFY(p.page->channelButtons()->lamp(2)->lit());
    QCOMPARE(p.chord().keyFill(60), chordNoteTint(true, 100));
}

void ChordEditorTest::rightClickPicksVelocity() {
    ChordPage p(12);
    QVERIFY(QTest::qWaitForWindowExposed(p.page.get()));
    QSlider* slider = p.page->velocity()->row()->slider();
    slider->setValue(40);
    QVERIFY(p.key(62)); // added at 40
    // Moves the slider away from 40, so that the right click has a value to bring back.
    slider->setValue(90);
    QCOMPARE(p.page->velocity()->row()->box()->text(), QString("90"));
    p.sink.take();
    QVERIFY(p.key(62, Qt::RightButton));
    QCOMPARE(slider->value(), 40);
    QCOMPARE(p.page->velocity()->row()->box()->text(), QString("40"));
    QVERIFY(p.sink.take().empty()); // a right click plays nothing
    QCOMPARE(p.chord().notes().size(), 6u);
    // A key without a note on the current channel leaves the velocity alone.
    QVERIFY(p.key(65, Qt::RightButton));
    QCOMPARE(slider->value(), 40);
}

void ChordEditorTest::applyStoresTheRecordThroughTheFramework() {
    ChordPage p(3);
    p.click("applyButton");
    const Bytes expected =
        bytes({0x23, 0x25, 0x8A, 0x00, 0x3F, 0x00, 0x49, 0x0F, 0x90, 0x30, 0x64, 0x90, 0x3C,
               0x64, 0x90, 0x40, 0x64, 0x90, 0x43, 0x64, 0x90, 0x48, 0x64, 0x0F, 0x80, 0x30,
               0x64, 0x80, 0x3C, 0x64, 0x80, 0x40, 0x64, 0x80, 0x43, 0x64, 0x80, 0x48, 0x64});
    const auto& slot = p.doc.slots[3];
    // Only the leading bytes are compared, as many as are expected. What follows them in the slot
    // is not checked.
    QCOMPARE(Bytes(slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(expected.size())),
             expected);
    QCOMPARE(p.doc.socketDescriptions[3].str(), std::string("Chord - Ch1 : C2, C3, E3, G3, C4"));
    QCOMPARE(p.doc.modified, 1u);
    // With the record stored there is nothing left to apply or to cancel, so both buttons go grey.
    QVERIFY(!p.button("applyButton")->isEnabled());
    QVERIFY(!p.button("cancelButton")->isEnabled());
    QVERIFY(p.prompter.messages.empty());
}

void ChordEditorTest::noNotesRefusesApplyAndAudition() {
    ChordPage p(12);
    QVERIFY(QTest::qWaitForWindowExposed(p.page.get()));
    // These are the five notes of the starting chord, and one click on each removes it.
    for (const int note : {48, 60, 64, 67, 72}) {
        QVERIFY(p.key(note));
    }
    QVERIFY(p.chord().notes().empty());
    // Copied before the clicks, to show that a refused apply leaves the stored record as it was.
    const SocketSlot before = p.doc.slots[12];
    p.click("applyButton");
    p.click("auditionButton");
    // One message for each of the two refused clicks, in the same words.
    QCOMPARE(p.prompter.texts(), (std::vector<std::string>{"At least one note must be selected.",
                                                           "At least one note must be selected."}));
    QCOMPARE(p.prompter.messages[0].caption, std::string("Chord Configuration"));
    QCOMPARE(p.prompter.messages[0].icon, MessageIcon::Error);
    QCOMPARE(p.doc.slots[12], before);
    QCOMPARE(p.doc.modified, 0u);
    // The audition is refused before its dialog would open.
    QCOMPARE(p.dialogsRun, 0);
    QVERIFY(p.button("applyButton")->isEnabled());
}

void ChordEditorTest::advancedCloseKeepsCopiesCloseBoxDropsThem() {
    ChordPage p(12);
    // A new chord already counts as changed. Applying it first clears that state, so the later
    // changed() check shows the effect of the dialog.
    p.click("applyButton");
    QVERIFY(!p.chord().changed());
    p.hand = [](QDialog& d) {
        // A cast to a reference throws if another kind of dialog was opened, so a wrong dialog
        // cannot go unnoticed.
        auto& a = dynamic_cast<ChordAdvancedDialog&>(d);
        QCOMPARE(a.windowTitle(), QString("Advanced Chord Properties"));
        QVERIFY(a.threshold()->row()->slider()->isEnabled());
        QCOMPARE(a.threshold()->row()->box()->text(), QString("50"));
        QCOMPARE(a.timeout()->row()->box()->text(), QString("1.0"));
        QVERIFY(a.threshold()->falling()->isChecked());
        a.threshold()->row()->slider()->setValue(80);
        QTest::mouseClick(a.threshold()->rising(), Qt::LeftButton);
        // The slider moves in steps of half a second: position 3 is 1.5 s, which the chord keeps
        // as 15 tenths.
        a.timeout()->row()->slider()->setValue(3);
        QCOMPARE(a.timeout()->row()->box()->text(), QString("1.5"));
        a.timeout()->timeoutOn()->click();
        // The dialog edits copies, and the close button is what hands them to the chord. The
        // checks after the click rely on this.
        QTest::mouseClick(a.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    };
    p.click("advancedButton");
    QCOMPARE(p.dialogsRun, 1);
    QCOMPARE(p.chord().trigger().threshold, 80.0f);
    QCOMPARE(p.chord().trigger().direction, TriggerDirection::Rising);
    QCOMPARE(p.chord().trigger().timeout.tenths, 15);
    QVERIFY(p.chord().trigger().timeout.on);
    QVERIFY(p.chord().changed());
    QTRY_VERIFY(p.button("applyButton")->isEnabled()); // posted EditorRefresh

    // Edits left through the close box are dropped; the editor still counts as changed.
    p.click("applyButton");
    p.hand = [](QDialog& d) {
        auto& a = dynamic_cast<ChordAdvancedDialog&>(d);
        QCOMPARE(a.threshold()->row()->box()->text(), QString("80"));
        // The defaults reach only the dialog's own copies. They show in its widgets, while the
        // chord keeps threshold 80, rising and the timeout on.
        QTest::mouseClick(a.findChild<QPushButton*>("defaultsButton"), Qt::LeftButton);
        QVERIFY(a.threshold()->falling()->isChecked());
        QVERIFY(!a.timeout()->timeoutOn()->isChecked());
        a.close();
    };
    p.click("advancedButton");
    QCOMPARE(p.chord().trigger().threshold, 80.0f);
    QCOMPARE(p.chord().trigger().direction, TriggerDirection::Rising);
    QVERIFY(p.chord().trigger().timeout.on);
    QVERIFY(p.chord().changed());
}

void ChordEditorTest::advancedOnSwitchedSocketHoldsFiftyPercent() {
    ChordPage p(3);
    p.hand = [](QDialog& d) {
        auto& a = dynamic_cast<ChordAdvancedDialog&>(d);
        QVERIFY(!a.threshold()->row()->slider()->isEnabled());
        // The whole row looks disabled: its ends and its value grey too.
        for (QWidget* w : a.threshold()->row()->findChildren<QWidget*>()) {
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        }
        QCOMPARE(a.threshold()->row()->slider()->value(), 50);
        a.accept();
    };
    p.click("advancedButton");
    QCOMPARE(p.chord().trigger().threshold, 50.0f);
}

void ChordEditorTest::hideClosesOpenDialogs() {
    ChordPage p(12);
    // Set as the hand's last step. A failing check inside a lambda returns from the lambda only,
    // so this flag tells the test whether the hand got through to the end.
    bool closedByHide = false;
    p.hand = [&](QDialog& d) {
        auto& a = dynamic_cast<ChordAdvancedDialog&>(d);
        // An edit that hiding must drop: the chord is expected to hold 50 afterwards, not 90.
        a.threshold()->row()->slider()->setValue(90);
        p.page->hideEditor();
        QVERIFY(a.isVisible()); // asked, not yet closed
        // The dialog closes only when the event loop runs, which this check does while it waits.
        QTRY_VERIFY(!a.isVisible());
        closedByHide = a.result() == QDialog::Rejected;
    };
    p.click("advancedButton");
    QVERIFY(closedByHide);
    QCOMPARE(p.chord().trigger().threshold, 50.0f);

    // The audition dialog has to obey hideEditor() in the same way.
    p.hand = [&](QDialog& d) {
        QVERIFY(dynamic_cast<AuditionDialog*>(&d) != nullptr);
        p.page->hideEditor();
        QTRY_VERIFY(!d.isVisible());
    };
    p.click("auditionButton");
    QCOMPARE(p.dialogsRun, 2);
}

void ChordEditorTest::auditionSliderPlaysTheChord() {
    ChordPage p(12);
    p.sink.take();
    // One entry per stage: opening, moves above the threshold, moves below it, moves back up, and
    // closing.
    std::vector<std::vector<Bytes>> heard;
    p.hand = [&](QDialog& d) {
        auto& a = dynamic_cast<AuditionDialog&>(d);
        QCOMPARE(a.windowTitle(), QString("Audition Configuration"));
        QCOMPARE(a.stimulus()->box()->text(), QString("0"));
        heard.push_back(p.sink.take()); // the set-up on opening
        QSlider* s = a.stimulus()->slider();
        // Falling at 50 %: levels 0-63 sound the chord.
        s->setValue(100);
        s->setValue(60);
        QCOMPARE(a.stimulus()->box()->text(), QString("60"));
        heard.push_back(p.sink.take());
        // Percent is turned into a level of 0-127: 49 gives 62.23, rounded to 62, and 51 gives
        // 64.77, rounded to 65. The two values lie just either side of the 63/64 border.
        s->setValue(49); // level 62
        s->setValue(10);
        heard.push_back(p.sink.take());
        s->setValue(51); // level 65
        s->setValue(100);
        heard.push_back(p.sink.take());
        QTest::mouseClick(a.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
        heard.push_back(p.sink.take());
    };
    p.click("auditionButton");
    QCOMPARE(heard.size(), 5u);
    QCOMPARE(heard[0].size(), 1u);
    // Sixteen channels at three bytes each make 48.
    QCOMPARE(heard[0][0].size(), 48u); // All Notes Off on sixteen channels
    // The slider opens at 0, already inside the sounding range, but opening plays no chord. Going
    // up to 100 and back to 60 therefore has nothing to switch off.
    QVERIFY(heard[1].empty());
    // Two moves were made below the threshold, but only the one that crosses it plays the chord.
    // Likewise, only one of the two moves back up silences it.
    QCOMPARE(heard[2], (std::vector<Bytes>{kCMajorOn}));
    QCOMPARE(heard[3], (std::vector<Bytes>{kCMajorOff}));
    QCOMPARE(heard[4].size(), 1u); // the set-up again, silencing everything
    // The editor's state is untouched by the audition.
    QVERIFY(p.chord().changed());
}

void ChordEditorTest::auditionTimeoutSilencesTheChord() {
    ChordPage p(12);
    p.hand = [](QDialog& d) {
        auto& a = dynamic_cast<ChordAdvancedDialog&>(d);
        a.timeout()->row()->slider()->setValue(1); // 0.5 s
        a.timeout()->timeoutOn()->click();
        a.accept();
    };
    p.click("advancedButton");
    QCOMPARE(p.chord().trigger().timeout.tenths, 5);
    // Filled by the hand and compared once the dialog is done, so each phase is checked on its
    // own.
    std::vector<Bytes> afterTimeout;
    std::vector<Bytes> whileSilent;
    std::vector<Bytes> leaving;
    p.hand = [&](QDialog& d) {
        auto& a = dynamic_cast<AuditionDialog&>(d);
        // Drops the set-up message sent on opening, so that the next take() holds the chord alone.
        p.sink.take();
        a.stimulus()->slider()->setValue(20);
        QCOMPARE(p.sink.take(), (std::vector<Bytes>{kCMajorOn}));
        // Five tenths of a second, in milliseconds.
        QCOMPARE(a.timeoutTimer()->interval(), 500);
        // Looks at the sink without emptying it, so the take() that follows still gets the
        // message. The limit of 3000 ms leaves a slow machine ample room beyond the 500 ms timer.
        QTRY_VERIFY_WITH_TIMEOUT(!p.sink.sent.empty(), 3000);
        afterTimeout = p.sink.take();
        a.stimulus()->slider()->setValue(30); // still in the window: nothing plays again
        // Longer than the 500 ms interval, so a timer started again by the move to 30 would have
        // fired within the wait.
        QTest::qWait(700);
        whileSilent = p.sink.take();
        a.stimulus()->slider()->setValue(90);
        leaving = p.sink.take();
        a.accept();
    };
    p.click("auditionButton");
    QCOMPARE(afterTimeout, (std::vector<Bytes>{kCMajorOff}));
    QVERIFY(whileSilent.empty());
    // Leaving the range sends the note-offs once more, although the timeout has already silenced
    // the chord.
    QCOMPARE(leaving, (std::vector<Bytes>{kCMajorOff}));
}

void ChordEditorTest::auditionWithoutDeviceOpensNothing() {
    // ChordPage always supplies a sink, so the context is put together by hand here with a null
    // one.
    ConfigurationDocument doc;
    newConfiguration(doc);
    testing::RecordingPrompter prompter;
    int runs = 0;
    AuditionContext context{&doc, nullptr, &prompter, [&](QDialog&) { return ++runs; }};
    SocketSlot record{};
    QPointer<QDialog> place;
    // A missing output device is told to the user but still returns Success. Callers cannot take
    // Success to mean that a dialog was run.
    QCOMPARE(auditionRecord(context, record, nullptr, nullptr, place), Result::Success);
    QCOMPARE(runs, 0);
    QCOMPARE(prompter.texts(),
             (std::vector<std::string>{"There is no audition output device selected."}));
    QCOMPARE(prompter.messages[0].caption, std::string("Trimbelo Configuration Builder"));
    QVERIFY(place.isNull());
    // With {} as the record the result is Failed, although the device is missing here too. The
    // record is thus judged before the lack of a device can end the call.
    QCOMPARE(auditionRecord(context, {}, nullptr, nullptr, place), Result::Failed);
}

QTEST_MAIN(ChordEditorTest)
#include "ChordEditorTest.moc"
