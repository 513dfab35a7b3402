/*
 * Drives the user sequence editor in a main window through mouse and key events, then compares
 * what lands in the document, the MIDI sink and the message list. SequenceWindow opens the page on
 * one socket and wraps its controls. Note edits stay in the page until "Apply" writes the socket's
 * record and the note block it refers to. Dialogs run through a `hand` callback, which has to be
 * set before the click that opens the dialog. Buttons are refreshed by a posted event, so several
 * checks wait for it.
 */
#include "EditorWindow.h"
#include "KeyClicks.h"
#include "dialogs/AuditionDialog.h"
#include "editors/EditorButtonRow.h"
#include "editors/usersequence/UserSequenceAdvancedDialog.h"
#include "editors/usersequence/UserSequenceEditorPage.h"
#include "functions/SocketFunctionRecord.h"
#include "mainwindow/EditorPanel.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/SliderRow.h"
#include "widgets/SocketVelocityGroup.h"
#include "widgets/TimeoutGroup.h"
#include "widgets/VelocityGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using namespace trimbelo::testing;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Proportional socket 1.
constexpr int kSocket = 8;

// A user sequence record for socket 8 playing block n with `notes` notes, as the editor
// writes a new one.
Bytes sequenceRecord(int block, std::uint8_t notes) {
    // Byte 1 counts the bytes after it: 0x12 = 18 of the 20 here. Byte 2 is the time-out in tenths
    // of a second, with bit 7 set while it is off, so 0x8A is 1.0 s switched off. The 0x04 before
    // 0x90 and the one before 0x80 are the lengths of the note-on and note-off parts, and 0x64 is
    // velocity 100.
    return {
        0x50, 0x12, 0x8A, 0x00, 0x05, 0xFE, notes, 0x00, static_cast<std::uint8_t>(0x40 + block),
        0x00, 0x04, 0x90, 0xFF, 0x01, 0x64, 0x04,  0x80, 0xFF,
        0x00, 0x64};
}

// The main window on socket 8; open() chooses "User Defined Sequence".
struct SequenceWindow : EditorWindow {
    SequenceWindow() : EditorWindow(kSocket) {}

    void open() {
        f.chooseKind("User Defined Sequence");
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QVERIFY(page()->isVisible());
        // Drops whatever MIDI opening the page sent, so that later checks see only what the test
        // itself causes.
        sink.take();
    }

    UserSequenceEditorPage* page() { return f.find<UserSequenceEditorPage>("userSequenceEditor"); }
    UserSequenceEditorModel& sequence() { return page()->sequence(); }
    QListWidget* list() { return page()->noteList(); }
    QPushButton* button(const char* name) { return page()->findChild<QPushButton*>(name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    bool key(int note) { return clickKey(*page()->keyboard(), note); }

    QStringList lines() {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) {
            out << list()->item(i)->text();
        }
        return out;
    }
    QList<int> selectedRows() {
        QList<int> rows;
        for (int i = 0; i < list()->count(); ++i) {
            if (list()->item(i)->isSelected()) {
                rows << i;
            }
        }
        return rows;
    }
    // A click on a list entry; with Ctrl it adds the entry to the selection.
    void pick(int row, Qt::KeyboardModifiers modifiers = {}) {
        QListWidgetItem* item = list()->item(row);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers,
                          list()->visualItemRect(item).center());
        // The buttons follow the selection through a posted refresh.
        QCoreApplication::processEvents();
    }
    // Which of "Move Up", "Move Down", "Insert", "Delete" can be pressed.
    QList<bool> listButtons() {
        return {button("moveUpButton")->isEnabled(), button("moveDownButton")->isEnabled(),
                button("insertButton")->isEnabled(), button("deleteButton")->isEnabled()};
    }

    // The stored block n from its code on, through the last note.
    Bytes storedBlock(int n) {
        // `length` covers the body only: two carried bytes, the note count and the notes. Three
        // notes give 3 + 3 = 6, and 8 bytes here with the code and the length in front.
        const UserSequenceBlock& b = document().userSequenceBlocks[static_cast<std::size_t>(n)];
        Bytes out{b.code, b.length};
        out.insert(out.end(), b.body.begin(), b.body.begin() + b.length);
        return out;
    }

    // Block n in use with the given notes, and socket 8 playing it.
    void storeSequence(int n, const Bytes& notes) {
        UserSequenceBlock& b = document().userSequenceBlocks[static_cast<std::size_t>(n)];
        b.inUse = 1;
        b.length = static_cast<std::uint8_t>(notes.size() + 3);
        b.body[kUserSequenceCountOffset] = static_cast<std::uint8_t>(notes.size());
        std::copy(notes.begin(), notes.end(), b.body.begin() + kUserSequenceNotesOffset);
        const Bytes r = sequenceRecord(n, static_cast<std::uint8_t>(notes.size()));
        std::copy(r.begin(), r.end(), document().slots[kSocket].begin());
        // The document was changed without the editor taking part. Going to the next socket and
        // back makes the page load the new record and block; without this it would go on showing
        // what it had.
        f.command(command::kFirstSocket + kSocket + 1);
        f.command(command::kFirstSocket + kSocket);
        QVERIFY(page()->isVisible());
        sink.take();
    }
};

// Runs the advanced dialog with `edit`, then leaves it by "Close".
std::function<void(QDialog&)> advancedHand(std::function<void(UserSequenceAdvancedDialog&)> edit) {
    // `edit` is moved into the closure because the dialog runs later, after this function has
    // returned. The cast is to a reference, so a dialog of another type throws std::bad_cast
    // instead of passing unnoticed.
    return [edit = std::move(edit)](QDialog& d) {
        auto& a = dynamic_cast<UserSequenceAdvancedDialog&>(d);
        edit(a);
        QTest::mouseClick(a.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    };
}

// One edit and what "Apply" must store for it. `edit` starts from a freshly opened page with the
// notes 60, 62, 64 and stops before "Apply", which the test itself presses.
struct Example {
    const char* name;
    std::function<void(SequenceWindow&)> edit;
    Bytes record;
    Bytes block; // block 0 from its code on; the two carried bytes are zero
    const char* description;
};

std::vector<Example> examples() {
    return {
        {"new sequence unchanged",
         [](SequenceWindow&) {},
         sequenceRecord(0, 3),
         {0x40, 0x06, 0x00, 0x00, 0x03, 0x3C, 0x3E, 0x40},
         "User Defined Scale"},
        {"velocity from socket 2",
         [](SequenceWindow& w) {
             // Velocity from a socket puts the two bytes 0xFF 0x11 where the single 0x64 stood, in
             // both note parts. Each part grows from 4 to 5 bytes and the record from 20 to 22, so
             // byte 1 becomes 0x14 = 20.
             w.hand = advancedHand([](UserSequenceAdvancedDialog& a) {
                 QCOMPARE(a.windowTitle(), QString("Advanced User Scale Properties"));
                 QTest::keyClick(a.velocity()->controlled(), Qt::Key_Space);
                 QTest::mouseClick(a.velocity()->socketButton(2), Qt::LeftButton);
             });
             w.click("advancedButton");
             QCOMPARE(w.page()->velocity()->row()->box()->text(), QString("skt 2"));
             QVERIFY(!w.page()->velocity()->row()->slider()->isEnabled());
         },
         {0x50, 0x14, 0x8A, 0xC0, 0x05, 0xFE, 0x03, 0x00, 0x40, 0x00, 0x05,
          0x90, 0xFF, 0x01, 0xFF, 0x11, 0x05, 0x80, 0xFF, 0x00, 0xFF, 0x11},
         {0x40, 0x06, 0x00, 0x00, 0x03, 0x3C, 0x3E, 0x40},
         "User Defined Scale - velocity controlled by socket 2"},
        {"insert at the third entry, then key 65",
         [](SequenceWindow& w) {
             // Insert puts the placeholder "---" in front of the picked entry and leaves it
             // selected. The next key fills it instead of adding an entry, so the count is 4 and
             // the block length 4 + 3 = 7.
             w.pick(2);
             w.click("insertButton");
             QCOMPARE(w.lines(), (QStringList{"C 3", "D 3", "---", "E 3"}));
             QCOMPARE(w.selectedRows(), (QList<int>{2}));
             QVERIFY(w.key(65));
             QCOMPARE(w.lines(), (QStringList{"C 3", "D 3", "F 3", "E 3"}));
             QVERIFY(w.page()->keyboard()->keyFill(65) == kHighlightRed);
             QVERIFY(w.page()->keyboard()->keyFill(66) != kHighlightRed);
         },
         sequenceRecord(0, 4),
         {0x40, 0x07, 0x00, 0x00, 0x04, 0x3C, 0x3E, 0x41, 0x40},
         "User Defined Scale"},
        {"delete the first and third of four",
         [](SequenceWindow& w) {
             // With nothing selected the key is added at the end, giving C, D, E, F in rows 0 to
             // 3. Taking out rows 0 and 2 moves F from row 3 to row 1, and the selection goes
             // there.
             QVERIFY(w.key(65));
             w.pick(0);
             w.pick(2, Qt::ControlModifier);
             QCOMPARE(w.selectedRows(), (QList<int>{0, 2}));
             w.click("deleteButton");
             QCOMPARE(w.lines(), (QStringList{"D 3", "F 3"}));
             // The entry after the last one taken out.
             QCOMPARE(w.selectedRows(), (QList<int>{1}));
         },
         sequenceRecord(0, 2),
         {0x40, 0x05, 0x00, 0x00, 0x02, 0x3E, 0x41},
         "User Defined Scale"},
        {"advanced closed untouched",
         [](SequenceWindow& w) {
             w.hand = advancedHand([](UserSequenceAdvancedDialog& a) {
                 QVERIFY(!a.timeout()->timeoutOn()->isChecked());
                 QCOMPARE(a.timeout()->row()->box()->text(), QString("1.0"));
             });
             w.click("advancedButton");
         },
         [] {
             // Leaving by "Close" with the time-out off sets byte 3 to 0xC0 though nothing was
             // edited; the other bytes are those of an untouched new sequence.
             Bytes r = sequenceRecord(0, 3);
             r[3] = 0xC0;
             return r;
         }(),
         {0x40, 0x06, 0x00, 0x00, 0x03, 0x3C, 0x3E, 0x40},
         "User Defined Scale"},
    };
}

} // namespace

class UserSequenceEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void examplesAppliedAreStored_data();
    void examplesAppliedAreStored();
    void listButtonsFollowTheSelection();
    void keysSoundUnlessRefused();
    void noFreeBlockKeepsTheSocketsFunction();
    void advancedCloseWritesTimeoutCloseBoxDropsIt();
    void emptyListIsRefused();
    void auditionPlaysTheBlock();
};

void UserSequenceEditorTest::examplesAppliedAreStored_data() {
    QTest::addColumn<int>("row");
    const std::vector<Example> all = examples();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The row carries just an index. The test calls examples() again and looks the entry up,
        // so both calls must give the same order.
        QTest::newRow(all[i].name) << static_cast<int>(i);
    }
}

void UserSequenceEditorTest::examplesAppliedAreStored() {
    QFETCH(int, row);
    const Example e = examples()[static_cast<std::size_t>(row)];
    SequenceWindow w;
    w.open();
    QCOMPARE(w.page()->findChild<QGroupBox*>("userSequenceBox")->title(),
             QString("User Scale Configuration"));
    QCOMPARE(w.lines(), (QStringList{"C 3", "D 3", "E 3"}));
    QVERIFY(w.button("applyButton")->isEnabled());
    e.edit(w);
    // The button follows the edit through a posted refresh, so events have to run before the
    // click; a click on a disabled button does nothing.
    QTRY_VERIFY(w.button("applyButton")->isEnabled());
    w.click("applyButton");
    Bytes expected = e.record;
    expected.push_back(0); // nothing behind the record
    QCOMPARE(w.storedRecord(expected.size()), expected);
    QCOMPARE(w.document().userSequenceBlocks[0].inUse, 1u);
    QCOMPARE(w.storedBlock(0), e.block);
    QCOMPARE(w.document().userSequenceBlocks[1].inUse, 0u);
    QCOMPARE(w.storedDescription(), std::string(e.description));
    QVERIFY(w.f.prompter.messages.empty());
    QTRY_VERIFY(!w.button("applyButton")->isEnabled());
}

void UserSequenceEditorTest::listButtonsFollowTheSelection() {
    SequenceWindow w;
    w.open();
    using B = QList<bool>; // Move Up, Move Down, Insert, Delete
    QCOMPARE(w.listButtons(), (B{false, false, false, false}));
    w.pick(0);
    QCOMPARE(w.listButtons(), (B{false, true, true, true}));
    w.pick(2);
    QCOMPARE(w.listButtons(), (B{true, false, true, true}));
    w.pick(1);
    w.click("moveUpButton");
    QCOMPARE(w.lines(), (QStringList{"D 3", "C 3", "E 3"}));
    QCOMPARE(w.selectedRows(), (QList<int>{0}));
    QCOMPARE(w.listButtons(), (B{false, true, true, true}));
    // Each move takes the selection along, so two presses carry the same note: D C E becomes C D E
    // and then C E D.
    w.click("moveDownButton");
    w.click("moveDownButton");
    QCOMPARE(w.lines(), (QStringList{"C 3", "E 3", "D 3"}));
    QCOMPARE(w.selectedRows(), (QList<int>{2}));
    QCOMPARE(w.listButtons(), (B{true, false, true, true}));
    // Several entries: only Delete.
    w.pick(0, Qt::ControlModifier);
    QCOMPARE(w.listButtons(), (B{false, false, false, true}));
    // A rebuild keeps the selection.
    QTest::mouseClick(w.page()->channelButtons()->button(4), Qt::LeftButton);
    QCOMPARE(w.selectedRows(), (QList<int>{0, 2}));
    QCOMPARE(w.listButtons(), (B{false, false, false, true}));
}

void UserSequenceEditorTest::keysSoundUnlessRefused() {
    SequenceWindow w;
    w.open();
    // Button indexes start at 0: index 1 gives the status bytes 0x90 + 1 and 0x80 + 1 expected
    // below.
    QTest::mouseClick(w.page()->channelButtons()->button(1), Qt::LeftButton);
    QVERIFY(w.key(65));
    QCOMPARE(w.sink.take(), (std::vector<Bytes>{{0x91, 65, 100}, {0x81, 65, 100}}));
    QCOMPARE(w.lines().size(), 4);

    // Sixty-four notes: the press is refused with the message and sounds nothing.
    w.storeSequence(2, Bytes(64, 70));
    // Bytes(64, 70) in parentheses is 64 copies of note 70; braces would make two notes, 64 and
    // 70. A list of 64 is full, so both a key and "Insert" are turned away.
    QCOMPARE(w.lines().size(), 64);
    QVERIFY(w.key(72));
    QCOMPARE(w.f.prompter.messages.size(), 1u);
    const Message& m = w.f.prompter.messages[0];
    QCOMPARE(m.text, std::string("Too many notes in the User Defined Scale"));
    QCOMPARE(m.caption, std::string("User Defined Scale Configuration"));
    QCOMPARE(m.buttons, MessageButtons::Ok);
    QVERIFY(w.sink.take().empty());
    QCOMPARE(w.lines().size(), 64);
    w.pick(10);
    w.click("insertButton");
    QCOMPARE(w.f.prompter.texts().back(), std::string("Too many notes in the User Defined Scale"));
    QCOMPARE(w.lines().size(), 64);
}

void UserSequenceEditorTest::noFreeBlockKeepsTheSocketsFunction() {
    SequenceWindow w;
    // With every block taken, choosing the function cannot get one. open() does not fit here
    // because it requires the page to become visible.
    for (auto& b : w.document().userSequenceBlocks) {
        b.inUse = 1;
    }
    w.f.chooseKind("User Defined Sequence");
    QCOMPARE(w.f.prompter.messages.size(), 1u);
    const Message& m = w.f.prompter.messages[0];
    QCOMPARE(m.text, std::string("Unable to assign a new User Defined Scale block."));
    QCOMPARE(m.caption, std::string("User Defined Scale Configuration"));
    QCOMPARE(m.icon, MessageIcon::Error);
    QCOMPARE(w.f.functionList()->currentText(), QString("None"));
    auto* panel = w.f.find<EditorPanel>("editorPanel");
    QCOMPARE(qobject_cast<EditorPage*>(panel->currentWidget())->kind(), EditorKind::None);
    // The first byte of the stored record is 0 for a socket without a function: the failed choice
    // left nothing there.
    QCOMPARE(w.stored()[0], 0);

    // A socket that plays a sequence still opens it.
    w.storeSequence(5, {48, 50});
    QCOMPARE(w.f.functionList()->currentText(), QString("User Defined Sequence"));
    // Note 60 shows as C 3, so 48, an octave lower, is C 2. This works with all blocks still taken
    // because the socket already has block 5.
    QCOMPARE(w.lines(), (QStringList{"C 2", "D 2"}));
    QCOMPARE(w.sequence().blockNumber(), 5);
}

void UserSequenceEditorTest::advancedCloseWritesTimeoutCloseBoxDropsIt() {
    SequenceWindow w;
    w.open();
    const auto setTimeout = [](UserSequenceAdvancedDialog& a) {
        // The slider counts half seconds: 5 x 0.5 = 2.5 s. The space key toggles the box, so the
        // time-out must be off when this runs.
        a.timeout()->row()->slider()->setValue(5);
        QCOMPARE(a.timeout()->row()->box()->text(), QString("2.5"));
        QTest::keyClick(a.timeout()->timeoutOn(), Qt::Key_Space);
    };
    // The close box: the time-out is dropped, the velocity control stays.
    w.hand = [&](QDialog& d) {
        auto& a = dynamic_cast<UserSequenceAdvancedDialog&>(d);
        setTimeout(a);
        QTest::keyClick(a.velocity()->controlled(), Qt::Key_Space);
        a.close();
    };
    w.click("advancedButton");
    w.click("applyButton");
    // Byte 2 is still 0x8A, the time-out off at 1.0 s, while the length 0x14 shows that velocity
    // control was kept without "Close".
    QCOMPARE(w.storedRecord(4), (Bytes{0x50, 0x14, 0x8A, 0x00}));

    // A hidden editor closes it the same way.
    w.hand = [&](QDialog& d) {
        setTimeout(dynamic_cast<UserSequenceAdvancedDialog&>(d));
        // The page is hidden while the dialog is still running. The dialog has to go away by
        // itself, and the wait of up to 2 s lets the events for that run.
        w.page()->hideEditor();
        QVERIFY(QTest::qWaitFor([&] { return !d.isVisible(); }, 2000));
    };
    w.click("advancedButton");
    QTRY_VERIFY(w.button("applyButton")->isEnabled());
    w.click("applyButton");
    QCOMPARE(w.storedRecord(4), (Bytes{0x50, 0x14, 0x8A, 0x00}));

    // "Close" writes it; "Defaults" switches the time-out on at 1.0 s.
    w.hand = advancedHand([&](UserSequenceAdvancedDialog& a) {
        QVERIFY(a.velocity()->controlled()->isChecked());
        setTimeout(a);
    });
    w.click("advancedButton");
    QTRY_VERIFY(w.button("applyButton")->isEnabled());
    w.click("applyButton");
    QCOMPARE(w.storedRecord(4), (Bytes{0x50, 0x14, 0x19, 0x00}));
    w.hand = advancedHand([](UserSequenceAdvancedDialog& a) {
        // Space switches the stored time-out off first, so that the check after "Defaults" shows
        // the button switching it on. Slider 2 is 2 x 0.5 = 1.0 s, stored as 0x0A = 10 tenths, and
        // giving up velocity control takes the length back to 0x12.
        QTest::keyClick(a.timeout()->timeoutOn(), Qt::Key_Space);
        QTest::mouseClick(a.findChild<QPushButton*>("defaultsButton"), Qt::LeftButton);
        QVERIFY(a.timeout()->timeoutOn()->isChecked());
        QCOMPARE(a.timeout()->row()->slider()->value(), 2);
        QVERIFY(!a.velocity()->controlled()->isChecked());
        QVERIFY(a.velocity()->socketButton(1)->isChecked());
    });
    w.click("advancedButton");
    QTRY_VERIFY(w.button("applyButton")->isEnabled());
    w.click("applyButton");
    QCOMPARE(w.storedRecord(4), (Bytes{0x50, 0x12, 0x0A, 0x00}));
    QCOMPARE(w.dialogsRun, 4);
}

void UserSequenceEditorTest::emptyListIsRefused() {
    SequenceWindow w;
    w.open();
    w.pick(0);
    w.pick(2, Qt::ShiftModifier);
    w.click("deleteButton");
    QVERIFY(w.lines().isEmpty());
    w.click("applyButton");
    w.click("auditionButton");
    // One message from each button: with no notes, nothing is stored and no audition dialog opens.
    QCOMPARE(w.f.prompter.messages.size(), 2u);
    for (const Message& m : w.f.prompter.messages) {
        QCOMPARE(m.text, std::string("At least one note must be selected."));
        QCOMPARE(m.caption, std::string("User Defined Scale Configuration"));
        QCOMPARE(m.icon, MessageIcon::Error);
    }
    QCOMPARE(w.stored()[0], 0);
    QCOMPARE(w.dialogsRun, 0);
}

void UserSequenceEditorTest::auditionPlaysTheBlock() {
    SequenceWindow w;
    w.open();
    QVERIFY(w.key(67)); // 60, 62, 64, 67
    w.sink.take();
    std::vector<std::vector<Bytes>> heard;
    w.hand = [&](QDialog& d) {
        auto& a = dynamic_cast<AuditionDialog&>(d);
        w.sink.take(); // the set-up
        QSlider* s = a.stimulus()->slider();
        s->setValue(50); // level 64: x 128, step (128 - 5) x 4 / 256 = 1, note 62
        heard.push_back(w.sink.take());
        // By the same formula x is 228 and (228 - 5) x 4 / 256 = 3.48, cut down to 3, the last of
        // the four notes.
        s->setValue(90); // level 114: step 3, note 67
        heard.push_back(w.sink.take());
        s->setValue(0);
        heard.push_back(w.sink.take());
    };
    w.click("auditionButton");
    QCOMPARE(heard.size(), 3u);
    // A change of step first sends the off of the note before. Nothing has sounded yet, so that
    // off carries note 0.
    QCOMPARE(heard[0], (std::vector<Bytes>{{0x80, 0x00, 0x64}, {0x90, 62, 0x64}}));
    QCOMPARE(heard[1], (std::vector<Bytes>{{0x80, 62, 0x64}, {0x90, 67, 0x64}}));
    QCOMPARE(heard[2], (std::vector<Bytes>{{0x80, 67, 0x64}}));
    QCOMPARE(w.stored()[0], 0);
}

QTEST_MAIN(UserSequenceEditorTest)
#include "UserSequenceEditorTest.moc"
