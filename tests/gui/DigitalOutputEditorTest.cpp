/*
 * Drives the digital output page with mouse events inside the main window and checks the bytes
 * that reach the document. A test starts a fixture, lets openNew() select a socket and bring up
 * the page, then edits through the channel buttons, the keyboard and the filter box. Those edits
 * go to the page's working record; Apply writes it to the socket's slot and Cancel reloads it from
 * there. Each test has its own fixture, so no document state carries over.
 */
#include "GuiFixture.h"
#include "KeyClicks.h"
#include "editors/EditorButtonRow.h"
#include "editors/digitaloutput/DigitalOutputEditorModel.h"
#include "editors/digitaloutput/DigitalOutputEditorPage.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/ChannelLamp.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using namespace trimbelo::testing;
using Bytes = std::vector<std::uint8_t>;

namespace {

DigitalOutputEditorPage* page(GuiFixture& f) {
    return f.find<DigitalOutputEditorPage>("digitalOutputEditor");
}

// A new digital output on the switched socket, shown in the window.
DigitalOutputEditorPage& openNew(GuiFixture& f, int socket) {
    // Socket commands are numbered consecutively from kFirstSocket, so socket 5 is kFirstSocket +
    // 5.
    f.command(command::kFirstSocket + socket);
    f.chooseKind("Digital Output");
    DigitalOutputEditorPage& p = *page(f);
    // QVERIFY contains a bare `return;`, which would not compile in a function that returns a
    // reference, so it sits in a lambda. A failure is recorded, but leaves just the lambda.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(f.window.get())); }();
    return p;
}

// The key scrolled into view, then pressed there and released over `releaseOver`.
bool pressKey(PianoKeyboard& keyboard, int note, int releaseOver) {
    // Scrolls to one white key left of the lower note, so that both ends of the drag can be in
    // view: for 71 released over 65 the position comes from 65.
    keyboard.scrollTo(whiteKeyIndex(std::min(note, releaseOver)) - 1);
    const auto from = keyboard.keyCentre(note);
    const auto to = keyboard.keyCentre(releaseOver);
    // A key without a centre point gives false, which the callers' QVERIFY turns into a failure.
    if (!from || !to) {
        return false;
    }
    QWidget* viewport = keyboard.view()->viewport();
    // A scroll area takes its mouse events through the viewport, so the keyboard's coordinates are
    // mapped into it.
    QTest::mousePress(viewport, Qt::LeftButton, {}, viewport->mapFrom(&keyboard, *from));
    QTest::mouseMove(viewport, viewport->mapFrom(&keyboard, *to));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, viewport->mapFrom(&keyboard, *to));
    return true;
}

Bytes slotStart(const SocketSlot& slot, std::size_t n) {
    return Bytes(slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(n));
}

} // namespace

class DigitalOutputEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newRecordAppliedUnchanged();
    void channelNoteAndFilterApplied();
    void slotBytesTwoAndThreeAreKept();
    void keyPressedIsTheNote_data();
    void keyPressedIsTheNote();
    void cancelPutsTheStoredRecordBack();
};

void DigitalOutputEditorTest::newRecordAppliedUnchanged() {
    GuiFixture f;
    f.start();
    DigitalOutputEditorPage& p = openNew(f, 0);
    QVERIFY(p.buttons()->apply()->isEnabled());
    QTest::mouseClick(p.buttons()->apply(), Qt::LeftButton);
    const auto& doc = f.window->document();
    // Byte 0 is 0xA0 plus the socket here, byte 1 counts the four bytes after it, and byte 5 is
    // the note: 0x3C is 60, shown as C3.
    QCOMPARE(slotStart(doc.slots[0], 6), (Bytes{0xA0, 0x04, 0x00, 0x00, 0x00, 0x3C}));
    QCOMPARE(doc.socketDescriptions[0].str(),
             std::string("Digital Output - Trigger note is Ch1, C3. (note filtering OFF)"));
    QCOMPARE(doc.modified, 1u);
    QVERIFY(!p.buttons()->apply()->isEnabled());
    QVERIFY(!p.buttons()->cancel()->isEnabled());
}

void DigitalOutputEditorTest::channelNoteAndFilterApplied() {
    GuiFixture f;
    f.start();
    DigitalOutputEditorPage& p = openNew(f, 5);
    // Buttons count from 0, so button 9 is channel 10.
    QTest::mouseClick(p.channelButtons()->button(9), Qt::LeftButton);
    QVERIFY(pressKey(*p.keyboard(), 36, 36));
    QTest::mouseClick(p.filterBox(), Qt::LeftButton);
    // Only the trigger channel's button is down and its lamp lit.
    for (int c = 0; c < kChannelButtonCount; ++c) {
        QCOMPARE(p.channelButtons()->button(c)->isChecked(), c == 9);
        QCOMPARE(p.channelButtons()->lamp(c)->lit(), c == 9);
    }
    QTest::mouseClick(p.buttons()->apply(), Qt::LeftButton);
    const auto& doc = f.window->document();
    // Byte 4 joins the filter flag and the channel index: 0x80 | 9 = 0x89. Byte 5 is 0x24, note
    // 36, two octaves below 60 and so C1.
    QCOMPARE(slotStart(doc.slots[5], 6), (Bytes{0xA5, 0x04, 0x00, 0x00, 0x89, 0x24}));
    QCOMPARE(doc.socketDescriptions[5].str(),
             std::string("Digital Output - Trigger note is Ch10, C1. (note filtering ON)"));
    // The trigger key is the one drawn red.
    QCOMPARE(p.keyboard()->keyFill(36), kHighlightRed);
    // Key 60 was the new record's trigger, so its highlight must have moved away.
    QVERIFY(p.keyboard()->keyFill(60) != kHighlightRed);
}

void DigitalOutputEditorTest::slotBytesTwoAndThreeAreKept() {
    GuiFixture f;
    f.start();
    // A chord record stored on the socket: its time-out and trigger level bytes.
    SocketSlot chord{};
    const Bytes record{0x03, 0x07, 0x8A, 0x2B, 127, 0, 127, 1, 0x90, 60, 100};
    std::copy(record.begin(), record.end(), chord.begin());
    // Written before the socket is selected, so the page finds these bytes when it creates its
    // record.
    f.window->document().slots[3] = chord;
    DigitalOutputEditorPage& p = openNew(f, 3);
    QTest::mouseClick(p.buttons()->apply(), Qt::LeftButton);
    // Bytes 2 and 3 (0x8A, 0x2B) come from the chord; byte 4 changes from 127 to 0 and byte 5 from
    // 0 to 60.
    QCOMPARE(slotStart(f.window->document().slots[3], 6),
             (Bytes{0xA3, 0x04, 0x8A, 0x2B, 0x00, 0x3C}));
}

void DigitalOutputEditorTest::keyPressedIsTheNote_data() {
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("releasedOver");
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("press and release on one key") << 64 << 64 << false;
    QTest::newRow("released over a higher key") << 62 << 67 << false;
    QTest::newRow("released over a lower key") << 71 << 65 << false;
    // The release column is not used for a double click.
    QTest::newRow("double click") << 66 << 66 << true;
}

void DigitalOutputEditorTest::keyPressedIsTheNote() {
    QFETCH(int, pressed);
    QFETCH(int, releasedOver);
    QFETCH(bool, doubleClick);
    GuiFixture f;
    f.start();
    DigitalOutputEditorPage& p = openNew(f, 1);
    // Storing the new record first turns Apply off, so its return further down is due to the key
    // press.
    QTest::mouseClick(p.buttons()->apply(), Qt::LeftButton);
    QVERIFY(!p.buttons()->apply()->isEnabled());
    if (doubleClick) {
        p.keyboard()->scrollTo(whiteKeyIndex(pressed) - 1);
        QVERIFY(clickKey(*p.keyboard(), pressed, Qt::LeftButton, true));
    } else {
        QVERIFY(pressKey(*p.keyboard(), pressed, releasedOver));
    }
    // The key pressed counts, not the one under the release: 62 released over 67 stays 62.
    QCOMPARE(p.digitalOutput().triggerNote(), pressed);
    QTRY_VERIFY(p.buttons()->apply()->isEnabled());
    QTest::mouseClick(p.buttons()->apply(), Qt::LeftButton);
    QCOMPARE(int(f.window->document().slots[1][5]), pressed);
}

void DigitalOutputEditorTest::cancelPutsTheStoredRecordBack() {
    GuiFixture f;
    f.start();
    DigitalOutputEditorPage& p = openNew(f, 2);
    QTest::mouseClick(p.buttons()->apply(), Qt::LeftButton);
    // A copy, not a reference, so the comparison after Cancel is against the bytes as they were
    // stored.
    const SocketSlot stored = f.window->document().slots[2];
    // The page edits the working record in place; Cancel must not leave those edits.
    QVERIFY(pressKey(*p.keyboard(), 70, 70));
    QTest::mouseClick(p.channelButtons()->button(4), Qt::LeftButton);
    QTest::mouseClick(p.filterBox(), Qt::LeftButton);
    QTRY_VERIFY(p.buttons()->cancel()->isEnabled());
    QTest::mouseClick(p.buttons()->cancel(), Qt::LeftButton);
    QVERIFY(f.window->document().slots[2] == stored);
    QCOMPARE(p.digitalOutput().triggerNote(), 60);
    QVERIFY(!p.filterBox()->isChecked());
    QVERIFY(p.channelButtons()->button(0)->isChecked());
    // Still the one change counted for Apply; Cancel must not add another.
    QCOMPARE(f.window->document().modified, 1u);
}

QTEST_MAIN(DigitalOutputEditorTest)
#include "DigitalOutputEditorTest.moc"
