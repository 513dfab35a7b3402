/*
 * Works the scale editor page as a user would, with clicks, key presses and drags, and compares
 * the bytes and the description that Apply stores for the socket. ScaleWindow opens a fresh main
 * window on the page for each test and wraps the input steps. Dialogs are modal, so a test puts
 * its actions in w.hand before the click that opens one; that click returns when the dialog has
 * closed. Table-driven cases come from examples(), and the other tests cover range drags, refused
 * ranges, dialog closing and the MIDI messages of an audition.
 */
#include "EditorWindow.h"
#include "KeyClicks.h"
#include "dialogs/AuditionDialog.h"
#include "editors/EditorButtonRow.h"
#include "editors/scale/PredefinedScaleGroup.h"
#include "editors/scale/ScaleAdvancedDialog.h"
#include "editors/scale/ScaleEditorPage.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/KeyboardFrame.h"
#include "widgets/SliderRow.h"
#include "widgets/SocketVelocityGroup.h"
#include "widgets/TimeoutGroup.h"
#include "widgets/VelocityGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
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

// Proportional socket 1.
constexpr int kSocket = 8;

// The main window on socket 8 with "Scale Selection" chosen.
struct ScaleWindow : EditorWindow {
    // The window must be exposed before mouse input is sent to it, and the final take discards
    // what the set-up put in the sink, so that later takes hold just the test's own messages.
    ScaleWindow() : EditorWindow(kSocket) {
        f.chooseKind("Scale Selection");
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QVERIFY(page()->isVisible());
        sink.take();
    }

    ScaleEditorPage* page() { return f.find<ScaleEditorPage>("scaleEditor"); }
    ScaleEditorModel& scale() { return page()->scale(); }
    PianoKeyboard& keyboard() { return *page()->keyboard(); }
    QWidget* viewport() { return keyboard().view()->viewport(); }
    QPushButton* button(const char* name) { return page()->findChild<QPushButton*>(name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // A list entry chosen from the keyboard: Home, then Down to the entry.
    static void choose(QComboBox* list, int entry) {
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < entry; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
        }
    }
    // Entries count from 0: key 2 is D and key 5 is F. The key list is disabled under Chromatic,
    // so another scale has to be chosen first.
    void chooseKey(int key) { choose(page()->predefined()->keyList(), key); }
    void chooseScale(int scale) { choose(page()->predefined()->scaleList(), scale); }

    QPoint keyPoint(int note) {
        // Works from where the key lies now, so a point taken before the keyboard scrolls does not
        // suit the same key afterwards.
        return viewport()->mapFrom(&keyboard(), *keyboard().keyCentre(note));
    }
    // A point beside the keyboard frame, in the viewport's coordinates: dx pixels past its
    // right edge (dx > 0) or before its left edge (dx < 0).
    QPoint besideFrame(int dx) {
        KeyboardFrame* frame = page()->keyboardFrame();
        const int x = dx > 0 ? frame->width() + dx : dx;
        return viewport()->mapFrom(frame, QPoint(x, frame->height() / 2));
    }
    // A range drag with the left button: pressed on `from`, moved through `over`, released
    // on the last point.
    void drag(const QPoint& from, const std::vector<QPoint>& over) {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
        for (const QPoint& p : over) {
            QTest::mouseMove(viewport(), p);
        }
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, over.empty() ? from : over.back());
    }
    void dragKeys(int from, std::initializer_list<int> over) {
        std::vector<QPoint> points;
        for (const int n : over) {
            points.push_back(keyPoint(n));
        }
        drag(keyPoint(from), points);
    }

    void apply() { click("applyButton"); }
};

// Appends the tail shared by the records with a fixed velocity. channel counts from 0 and is added
// to two of its bytes: 2 gives 0x92 and 0x82, for what the description calls Channel 3. The casts
// are needed because the sum is an int, which a braced list will not narrow.
Bytes scaleRecord(std::initializer_list<std::uint8_t> head, std::uint8_t channel = 0) {
    Bytes out(head);
    const Bytes tail{0x04, static_cast<std::uint8_t>(0x90 + channel), 0xFF, 0x01, 0x64,
                     0x04, static_cast<std::uint8_t>(0x80 + channel), 0xFF, 0x00, 0x64};
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// Runs the advanced dialog with `edit`, then leaves it by "Close".
std::function<void(QDialog&)> advancedHand(std::function<void(ScaleAdvancedDialog&)> edit) {
    // The cast to a reference throws if some other dialog opened. A check that fails in edit
    // returns from edit alone, so Close is still clicked and the modal dialog ends.
    return [edit = std::move(edit)](QDialog& d) {
        auto& a = dynamic_cast<ScaleAdvancedDialog&>(d);
        edit(a);
        QTest::mouseClick(a.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    };
}

// One table case: edit runs on a fresh ScaleWindow, and after Apply the socket must hold record
// and description.
struct Example {
    const char* name;
    std::function<void(ScaleWindow&)> edit;
    Bytes record;
    const char* description;
};

std::vector<Example> examples() {
    return {
        {"new scale unchanged", [](ScaleWindow&) {},
         scaleRecord({0x50, 0x12, 0x8A, 0xC0, 0x05, 0xFE, 0x18, 0x3C, 0x00, 0x00}),
         "Chromatic Scale in C, on Channel 1, from note C3 to B4"},
        {"velocity from socket 3",
         [](ScaleWindow& w) {
             // Set before the click, which blocks until the hand has closed the dialog; the checks
             // after the click therefore see the final state.
             w.hand = advancedHand([](ScaleAdvancedDialog& a) {
                 QTest::keyClick(a.velocity()->controlled(), Qt::Key_Space);
                 QTest::mouseClick(a.velocity()->socketButton(3), Qt::LeftButton);
                 QVERIFY(a.velocity()->socketButton(3)->isChecked());
                 QVERIFY(!a.velocity()->socketButton(1)->isChecked());
             });
             w.click("advancedButton");
             const SliderRow* row = w.page()->velocity()->row();
             QCOMPARE(row->box()->text(), QString("skt 3"));
             QVERIFY(!row->slider()->isEnabled());
         },
         {0x50, 0x14, 0x8A, 0xC0, 0x05, 0xFE, 0x18, 0x3C, 0x00, 0x00, 0x05,
          0x90, 0xFF, 0x01, 0xFF, 0x12, 0x05, 0x80, 0xFF, 0x00, 0xFF, 0x12},
         "Chromatic Scale in C, on Channel 1, from note C3 to B4 - velocity controlled by "
         "socket 3"},
        {"time-out on at 2.5 s, decreasing",
         [](ScaleWindow& w) {
             w.hand = advancedHand([](ScaleAdvancedDialog& a) {
                 // The slider moves in half seconds: 5 shows as 2.5, and 2 shows as 1.0.
                 a.timeout()->row()->slider()->setValue(5);
                 QCOMPARE(a.timeout()->row()->box()->text(), QString("2.5"));
                 QTest::keyClick(a.timeout()->timeoutOn(), Qt::Key_Space);
                 QTest::mouseClick(a.decreasing(), Qt::LeftButton);
             });
             w.click("advancedButton");
         },
         scaleRecord({0x50, 0x12, 0x19, 0x01, 0x05, 0xFE, 0x18, 0x3C, 0x00, 0x00}),
         "Chromatic Scale in C, on Channel 1, from note C3 to B4"},
        {"Major in D dragged from 72 down to 60 on channel 3",
         [](ScaleWindow& w) {
             w.chooseScale(1);
             w.chooseKey(2);
             // Both ends of the drag, 72 and 60, are a C, which D Major lacks. The range therefore
             // shrinks inwards to 61 (C#/Db3) and 71 (B3), and the description names the lower
             // note first although the drag ran downwards.
             w.dragKeys(72, {71, 65, 60});
             QTest::mouseClick(w.page()->channelButtons()->button(2), Qt::LeftButton);
         },
         scaleRecord({0x50, 0x12, 0x8A, 0xC0, 0x05, 0xFE, 0x07, 0x14, 0x01, 0x02}, 2),
         "Major Scale in D, on Channel 3, from note C#/Db3 to B3"},
        {"key F kept under Chromatic",
         [](ScaleWindow& w) {
             QComboBox* keys = w.page()->predefined()->keyList();
             QVERIFY(!keys->isEnabled());
             w.chooseScale(1);
             QVERIFY(keys->isEnabled());
             w.chooseKey(5);
             // Going back to Chromatic greys the key list but keeps its entry, and the description
             // still names F.
             w.chooseScale(0);
             QVERIFY(!keys->isEnabled());
             QCOMPARE(keys->currentText(), QString("F"));
         },
         scaleRecord({0x50, 0x12, 0x8A, 0xC0, 0x05, 0xFE, 0x18, 0x37, 0x00, 0x05}),
         "Chromatic Scale in F, on Channel 1, from note C3 to B4"},
    };
}

} // namespace

class ScaleEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void examplesAppliedAreStored_data();
    void examplesAppliedAreStored();
    void dragPastTheFrameEdgesScrollsAndRunsToTheEnds();
    void rangeWithoutScaleNoteIsRefused();
    void advancedChangesStandHoweverItCloses();
    void hideClosesOpenDialogs();
    void auditionPlaysTheSteps();
};

void ScaleEditorTest::examplesAppliedAreStored_data() {
    // The row is an index, which needs no metatype declaration for Example. The test function
    // calls examples() again, so the list must come out in the same order on each call.
    QTest::addColumn<int>("row");
    const std::vector<Example> all = examples();
    for (std::size_t i = 0; i < all.size(); ++i) {
        QTest::newRow(all[i].name) << static_cast<int>(i);
    }
}

void ScaleEditorTest::examplesAppliedAreStored() {
    QFETCH(int, row);
    const Example e = examples()[static_cast<std::size_t>(row)];
    ScaleWindow w;
    QCOMPARE(w.page()->findChild<QGroupBox*>("scaleBox")->title(), QString("Scale Configuration"));
    // A new scale can be applied at once.
    QVERIFY(w.button("applyButton")->isEnabled());
    e.edit(w);
    QTRY_VERIFY(w.button("applyButton")->isEnabled());
    w.apply();
    QCOMPARE(w.storedRecord(e.record.size() + 1), [&] {
        Bytes r = e.record;
        r.push_back(0); // nothing behind the record
        return r;
    }());
    QCOMPARE(w.storedDescription(), std::string(e.description));
    QVERIFY(!w.button("applyButton")->isEnabled());
    QVERIFY(w.f.prompter.messages.empty());

    // Loaded back, the record shows as it was applied.
    w.f.command(command::kFirstSocket + kSocket + 1);
    w.f.command(command::kFirstSocket + kSocket);
    // In a record from scaleRecord, index 14 is the fifth byte of the tail, 0x64 or 100. The
    // record with 0x14 as its second byte holds 0xFF there, so its expected slider position is
    // written out as 100.
    QCOMPARE(w.scale().velocity().position(), e.record[1] == 0x14 ? 100 : e.record[14]);
    QVERIFY(!w.button("applyButton")->isEnabled());
    w.apply(); // disabled: nothing changes
    QCOMPARE(w.storedRecord(e.record.size()), e.record);
}

void ScaleEditorTest::dragPastTheFrameEdgesScrollsAndRunsToTheEnds() {
    ScaleWindow w;
    const int start = w.keyboard().scrollPosition();
    // Positions count white keys: 14 are two octaves of seven above the lowest key, 24, which
    // gives 48.
    QCOMPARE(start, 14); // opens at C2
    // Pressing shows no key down: the press starts the drag.
    QTest::mousePress(w.viewport(), Qt::LeftButton, {}, w.keyPoint(60));
    QVERIFY(w.scale().dragging());
    QTest::mouseMove(w.viewport(), w.keyPoint(64));
    QCOMPARE(w.scale().highNote(), 64);
    // Only every second move outside the keys is looked at.
    QTest::mouseMove(w.viewport(), w.besideFrame(4));
    QCOMPARE(w.keyboard().scrollPosition(), start);
    QCOMPARE(w.scale().highNote(), 64);
    // This second move outside is the one that counts: the keys scroll by one and the range jumps
    // to the top key, 108, whatever key lies in view at the edge.
    QTest::mouseMove(w.viewport(), w.besideFrame(8));
    QCOMPARE(w.keyboard().scrollPosition(), start + 1);
    QCOMPARE(w.scale().highNote(), 108);
    QVERIFY(w.keyboard().keyFill(100) == kHighlightRed);
    QTest::mouseRelease(w.viewport(), Qt::LeftButton, {}, w.besideFrame(8));
    QVERIFY(!w.scale().dragging());
    w.apply();
    // Both ends count: 108 - 60 + 1 = 49 notes, the lowest of them 60.
    QCOMPARE(w.stored()[6], 49); // 60 to 108
    QCOMPARE(w.stored()[7], 60);

    // Left of the frame the keys scroll back and the range runs down to 24.
    w.drag(w.keyPoint(72),
           {w.besideFrame(-4), w.besideFrame(-8), w.besideFrame(-6), w.besideFrame(-9)});
    // Four moves outside make two scroll steps, from start + 1 to start - 1.
    QCOMPARE(w.keyboard().scrollPosition(), start - 1);
    // The pressed key stays in lowNote and the moving end goes to highNote, so the two can be
    // reversed; the stored range is put in order, starting at 24.
    QCOMPARE(w.scale().lowNote(), 72);
    QCOMPARE(w.scale().highNote(), 24);
    QTRY_VERIFY(w.button("applyButton")->isEnabled());
    w.apply();
    QCOMPARE(w.stored()[6], 49); // 24 to 72
    QCOMPARE(w.stored()[7], 24);
}

void ScaleEditorTest::rangeWithoutScaleNoteIsRefused() {
    ScaleWindow w;
    w.chooseScale(8); // Arpeggio Major: 60, 64, ...
    w.dragKeys(61, {62, 63});
    w.apply();
    QCOMPARE(w.f.prompter.messages.size(), 1u);
    // m refers into the list that the audition click below adds to, so it is read before that
    // click.
    const Message& m = w.f.prompter.messages[0];
    QCOMPARE(m.text, std::string("At least one note must be selected."));
    QCOMPARE(m.caption, std::string("Scale Configuration"));
    QCOMPARE(m.icon, MessageIcon::Error);
    QCOMPARE(w.stored()[0], 0); // nothing stored
    QVERIFY(w.button("applyButton")->isEnabled());
    w.click("auditionButton");
    QCOMPARE(w.f.prompter.messages.size(), 2u);
    QCOMPARE(w.dialogsRun, 0);
}

void ScaleEditorTest::advancedChangesStandHoweverItCloses() {
    ScaleWindow w;
    // A new scale already counts as changed. Applying it first disables the button, so that its
    // return below comes from the dialog's edits.
    w.apply();
    w.hand = [](QDialog& d) {
        auto& a = dynamic_cast<ScaleAdvancedDialog&>(d);
        QCOMPARE(a.windowTitle(), QString("Advanced Scale Properties"));
        QVERIFY(a.increasing()->isChecked());
        QVERIFY(a.velocity()->socketButton(1)->isChecked());
        QCOMPARE(a.timeout()->row()->box()->text(), QString("1.0"));
        QVERIFY(!a.timeout()->timeoutOn()->isChecked());
        QTest::mouseClick(a.decreasing(), Qt::LeftButton);
        QTest::keyClick(a.velocity()->controlled(), Qt::Key_Space);
        a.close(); // the close box
    };
    w.click("advancedButton");
    QVERIFY(w.scale().fields().decreasing);
    QCOMPARE(w.page()->velocity()->row()->box()->text(), QString("skt 1"));
    QTRY_VERIFY(w.button("applyButton")->isEnabled());

    w.hand = advancedHand([](ScaleAdvancedDialog& a) {
        QVERIFY(a.decreasing()->isChecked());
        QVERIFY(a.velocity()->controlled()->isChecked());
        a.timeout()->row()->slider()->setValue(7);
        QTest::keyClick(a.timeout()->timeoutOn(), Qt::Key_Space);
        QTest::mouseClick(a.findChild<QPushButton*>("defaultsButton"), Qt::LeftButton);
        QVERIFY(a.increasing()->isChecked());
        QVERIFY(!a.velocity()->controlled()->isChecked());
        QVERIFY(!a.timeout()->timeoutOn()->isChecked());
        QCOMPARE(a.timeout()->row()->slider()->value(), 2);
        QCOMPARE(a.timeout()->row()->box()->text(), QString("1.0"));
    });
    w.click("advancedButton");
    w.apply();
    QCOMPARE(w.storedRecord(4), (Bytes{0x50, 0x12, 0x8A, 0xC0}));
    QVERIFY(w.page()->velocity()->row()->slider()->isEnabled());

    // Closing it untouched still leaves the editor changed.
    w.hand = advancedHand([](ScaleAdvancedDialog&) {});
    w.click("advancedButton");
    QTRY_VERIFY(w.button("applyButton")->isEnabled());
    QCOMPARE(w.dialogsRun, 3);
}

void ScaleEditorTest::hideClosesOpenDialogs() {
    ScaleWindow w;
    bool closed = false;
    // Runs while the dialog is open. qWaitFor keeps the events going for up to 2 s, and closed
    // stays false if hiding the page did not close the dialog.
    w.hand = [&](QDialog& d) {
        QVERIFY(dynamic_cast<ScaleAdvancedDialog*>(&d) != nullptr);
        w.f.command(command::kFirstSocket + kSocket + 1); // another socket hides the page
        closed = QTest::qWaitFor([&] { return !d.isVisible(); }, 2000);
    };
    w.click("advancedButton");
    QVERIFY(closed);

    // Nothing was applied to the socket, so the scale kind has to be chosen again after coming
    // back.
    w.f.command(command::kFirstSocket + kSocket);
    w.f.chooseKind("Scale Selection");
    closed = false;
    w.hand = [&](QDialog& d) {
        QVERIFY(dynamic_cast<AuditionDialog*>(&d) != nullptr);
        w.page()->hideEditor();
        closed = QTest::qWaitFor([&] { return !d.isVisible(); }, 2000);
    };
    w.click("auditionButton");
    QVERIFY(closed);
    QCOMPARE(w.dialogsRun, 2);
}

void ScaleEditorTest::auditionPlaysTheSteps() {
    ScaleWindow w;
    std::vector<std::vector<Bytes>> heard;
    w.hand = [&](QDialog& d) {
        auto& a = dynamic_cast<AuditionDialog&>(d);
        w.sink.take(); // the set-up
        QSlider* s = a.stimulus()->slider();
        s->setValue(50); // level 64: x 128, step (128 - 5) x 24 / 256 = 11, note 71
        heard.push_back(w.sink.take());
        // Level 65 gives (130 - 5) x 24 / 256 = 11.7, cut to 11, so the note stays 71 and nothing
        // is sent.
        s->setValue(51); // level 65, the same step
        heard.push_back(w.sink.take());
        s->setValue(60); // level 76: step 13, note 73
        heard.push_back(w.sink.take());
        s->setValue(0); // out of the window
        heard.push_back(w.sink.take());
    };
    w.click("auditionButton");
    QCOMPARE(w.dialogsRun, 1);
    QCOMPARE(heard.size(), 4u);
    // The off message comes before the on and names the note that sounded last; for the first step
    // there is none yet, and the off carries note 0.
    QCOMPARE(heard[0], (std::vector<Bytes>{{0x80, 0x00, 0x64}, {0x90, 71, 0x64}}));
    QVERIFY(heard[1].empty());
    QCOMPARE(heard[2], (std::vector<Bytes>{{0x80, 71, 0x64}, {0x90, 73, 0x64}}));
    QCOMPARE(heard[3], (std::vector<Bytes>{{0x80, 73, 0x64}}));
    // Audition builds the record but leaves the editor as it was.
    QVERIFY(w.scale().changed());
    QCOMPARE(w.stored()[0], 0);
}

QTEST_MAIN(ScaleEditorTest)
#include "ScaleEditorTest.moc"
