/*
 * Drives the chord editor page inside the main window with simulated clicks and checks what
 * reaches the document. A test starts a fixture, selects a socket by command, chooses the kind in
 * the function list and then works the page's buttons or keys. Apply is the step that writes the
 * socket's slot, its description and the modified count. Until then a chord lives in the page
 * alone, which the tests on Cancel and on changing the kind or socket build on.
 */
#include "GuiFixture.h"
#include "KeyClicks.h"
#include "editors/EditorButtonRow.h"
#include "editors/chord/ChordAdvancedDialog.h"
#include "editors/chord/ChordEditorPage.h"
#include "editors/chord/ChordModel.h"

#include <QPushButton>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using namespace trimbelo::testing;
using Bytes = std::vector<std::uint8_t>;

namespace {

ChordEditorPage* chordPage(GuiFixture& f) {
    return f.find<ChordEditorPage>("chordEditor");
}

QPushButton* chordButton(GuiFixture& f, const char* name) {
    return chordPage(f)->buttons()->findChild<QPushButton*>(name);
}

Bytes slotStart(const SocketSlot& slot, std::size_t n) {
    return Bytes(slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(n));
}

// Expected first 39 bytes of the slot after an unedited new chord is applied on socket 3. Bytes
// beyond these are not compared.
const Bytes kNewChordOnSocket3{0x23, 0x25, 0x8A, 0x00, 0x3F, 0x00, 0x49, 0x0F, 0x90, 0x30,
                               0x64, 0x90, 0x3C, 0x64, 0x90, 0x40, 0x64, 0x90, 0x43, 0x64,
                               0x90, 0x48, 0x64, 0x0F, 0x80, 0x30, 0x64, 0x80, 0x3C, 0x64,
                               0x80, 0x40, 0x64, 0x80, 0x43, 0x64, 0x80, 0x48, 0x64};

} // namespace

class ChordInMainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newChordAppliedThroughTheFramework();
    void proportionalSocketCode();
    void cancelAfterApplyReloadsTheStoredChord();
    void choosingAnotherSocketClosesTheAdvancedDialog();
    void choosingTheShownKindAgainKeepsTheEdits();
};

void ChordInMainWindowTest::newChordAppliedThroughTheFramework() {
    GuiFixture f;
    f.start();
    f.command(command::kFirstSocket + 3);
    f.chooseKind("Chord Builder");
    QVERIFY(!f.window->windowTitle().endsWith('*'));
    QTest::mouseClick(chordButton(f, "applyButton"), Qt::LeftButton);
    const auto& doc = f.window->document();
    QCOMPARE(slotStart(doc.slots[3], kNewChordOnSocket3.size()), kNewChordOnSocket3);
    QCOMPARE(doc.socketDescriptions[3].str(), std::string("Chord - Ch1 : C2, C3, E3, G3, C4"));
    QCOMPARE(doc.modified, 1u);
    QVERIFY(f.window->windowTitle().endsWith('*'));
    QVERIFY(!chordButton(f, "applyButton")->isEnabled());
    QVERIFY(!chordButton(f, "cancelButton")->isEnabled());
    // Selected again, the socket shows its chord.
    f.command(command::kFirstSocket + 4);
    // Socket 4 is selected in between so that the page has to take the chord from the slot again,
    // not just keep what it showed.
    f.command(command::kFirstSocket + 3);
    QCOMPARE(f.functionList()->currentText(), QString("Chord Builder"));
    QCOMPARE(chordPage(f)->chord().notes().size(), 5u);
    QVERIFY(!chordButton(f, "applyButton")->isEnabled());
}

void ChordInMainWindowTest::proportionalSocketCode() {
    GuiFixture f;
    f.start();
    f.command(command::kFirstSocket + 12);
    f.chooseKind("Chord Builder");
    QTest::mouseClick(chordButton(f, "applyButton"), Qt::LeftButton);
    // A copy, as the constant is also the expected value of the first test. For socket 12 the
    // first byte is 0x14 where socket 3 has 0x23; the other 38 bytes must be the same.
    Bytes expected = kNewChordOnSocket3;
    expected[0] = 0x14;
    QCOMPARE(slotStart(f.window->document().slots[12], expected.size()), expected);
}

void ChordInMainWindowTest::cancelAfterApplyReloadsTheStoredChord() {
    GuiFixture f;
    f.start();
    f.command(command::kFirstSocket + 12);
    f.chooseKind("Chord Builder");
    QTest::mouseClick(chordButton(f, "applyButton"), Qt::LeftButton);
    ChordEditorPage* page = chordPage(f);
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(clickKey(*page->keyboard(), 62));
    QCOMPARE(page->chord().notes().size(), 6u);
    QTRY_VERIFY(chordButton(f, "cancelButton")->isEnabled());
    // Copied, not referenced: through a reference the check after Cancel would compare the slot
    // with itself.
    const SocketSlot stored = f.window->document().slots[12];
    QTest::mouseClick(chordButton(f, "cancelButton"), Qt::LeftButton);
    QCOMPARE(page->chord().notes().size(), 5u);
    QVERIFY(f.window->document().slots[12] == stored);
    QVERIFY(!chordButton(f, "applyButton")->isEnabled());
}

void ChordInMainWindowTest::choosingTheShownKindAgainKeepsTheEdits() {
    GuiFixture f;
    f.start();
    f.command(command::kFirstSocket + 3);
    f.chooseKind("Chord Builder");
    ChordEditorPage* page = chordPage(f);
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(clickKey(*page->keyboard(), 62));
    QCOMPARE(page->chord().notes().size(), 6u);
    // Choosing the kind already shown must not reload the page, or the sixth note would be lost.
    f.chooseKind("Chord Builder");
    QCOMPARE(page->chord().notes().size(), 6u);
    QTRY_VERIFY(chordButton(f, "applyButton")->isEnabled());
    // Another kind and back loads the stored (empty) slot afresh.
    f.chooseKind("None");
    f.chooseKind("Chord Builder");
    // Five notes again: nothing was applied here, so the page starts from the new chord and the
    // clicked note is gone.
    QCOMPARE(page->chord().notes().size(), 5u);
}

void ChordInMainWindowTest::choosingAnotherSocketClosesTheAdvancedDialog() {
    GuiFixture f;
    bool closed = false;
    // Stands in for running the dialog modally: shows it, selects another socket while it is up,
    // then runs the event loop until it has gone.
    f.runDialog = [&](QDialog& d) -> int {
        d.show();
        if (qobject_cast<ChordAdvancedDialog*>(&d) != nullptr) {
            f.command(command::kFirstSocket + 1);
            const bool stillUp = d.isVisible(); // asked to close, not yet closed
            // The dialog must still be visible right after the command, vanish within two seconds
            // and end as rejected. Rejected is also the result a QDialog starts with, so that
            // check says something only together with the other two.
            closed = stillUp && QTest::qWaitFor([&] { return !d.isVisible(); }, 2000) &&
                     d.result() == QDialog::Rejected;
        }
        return d.result();
    };
    f.start();
    f.command(command::kFirstSocket + 12);
    f.chooseKind("Chord Builder");
    // The dialog has to run to its end within this click, since the flag is checked straight after
    // it.
    QTest::mouseClick(chordButton(f, "advancedButton"), Qt::LeftButton);
    QVERIFY(closed);
    QCOMPARE(f.functionList()->currentText(), QString("None"));
    QCOMPARE(f.window->document().modified, 0u);
}

QTEST_MAIN(ChordInMainWindowTest)
#include "ChordInMainWindowTest.moc"
