// What a screen reader, switch access or voice control does: the actions of the
// accessibility interface, on the sockets of the front panel and on the piano keys.
#include "EditorWindow.h"
#include "GuiFixture.h"
#include "common/Texts.h"
#include "editors/chord/ChordEditorPage.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/scale/ScaleEditorPage.h"
#include "keyboard/KeyItem.h"
#include "keyboard/PianoKeyboard.h"
#include "mainwindow/EditorPanel.h"
#include "mainwindow/FrontPanel.h"
#include "mainwindow/SocketButton.h"
#include "shared/UiText.h"
#include "widgets/SocketName.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace trimbelo;
using namespace trimbelo::gui;
using trimbelo::testing::EditorWindow;
using trimbelo::testing::GuiFixture;
using Bytes = std::vector<std::uint8_t>;

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Opens the example with one record of every kind, as File, Open Example does.
void openEveryKind(GuiFixture& f) {
    const QString title = ui(texts::kExampleEveryKindTitle);
    for (QAction* item : f.find<QMenu>("menuOpenExample")->actions()) {
        if (item->text() == title) {
            item->trigger();
            return;
        }
    }
    QFAIL("no Every Kind of Function example");
}

// The socket is chosen as a click chooses it: its page shows, loaded for it, and it alone
// reads as checked.
void verifyChosen(GuiFixture& f, int socket, const QString& way) {
    const QString where = way + QStringLiteral(" on socket %1").arg(socket + 1);
    QVERIFY2(f.window->currentSocket() == socket, qPrintable(where));
    const auto& slot = f.window->document().slots[static_cast<std::size_t>(socket)];
    const EditorKind kind = classifyRecord(slot);
    auto* editors = f.window->findChild<EditorPanel*>();
    QVERIFY2(editors->currentWidget() == reinterpret_cast<QWidget*>(editors->page(kind)),
             qPrintable(where));
    QVERIFY2(editors->currentWidget()->isVisible(), qPrintable(where));
    const auto entry = findEditor(kind);
    QVERIFY(entry.has_value());
    QCOMPARE(f.functionList()->currentText(), ui(editorEntries()[*entry].listText));
    QCOMPARE(f.find<QLineEdit>("socketText")->text(), socketName(socket));
    auto* panel = f.find<FrontPanel>("frontPanel");
    int checked = 0;
    for (int s = 0; s < 16; ++s) {
        QAccessibleInterface* iface = accessible(panel->button(s));
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        QVERIFY(iface->state().checkable);
        if (iface->state().checked) {
            ++checked;
            QVERIFY2(s == socket, qPrintable(where + QStringLiteral(": %1 checked").arg(s + 1)));
        }
    }
    QVERIFY2(checked == 1, qPrintable(where + QStringLiteral(": %1 checked").arg(checked)));
}

// A key of a keyboard through its accessible interface: the keyboard's child for it.
QAccessibleInterface* keyInterface(PianoKeyboard* keyboard, int note) {
    return accessible(keyboard)->child(note - keyboard->model().firstNote());
}

void pressThroughAccessibility(PianoKeyboard* keyboard, int note) {
    QAccessibleActionInterface* actions = keyInterface(keyboard, note)->actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

class AccessibleActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWayOfActivatingASocketChoosesIt();
    void chordKeyPressIsSpaceOnTheKey();
    void scaleKeyPressEndsTheRange();
};

void AccessibleActionsTest::everyWayOfActivatingASocketChoosesIt() {
    GuiFixture f;
    f.exampleFolder = EXAMPLES_DIR;
    f.start();
    openEveryKind(f);
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto* panel = f.find<FrontPanel>("frontPanel");

    using Way = std::function<void(SocketButton*)>;
    const auto action = [](const QString& name) {
        return [name](SocketButton* button) {
            QAccessibleActionInterface* actions = accessible(button)->actionInterface();
            QVERIFY(actions != nullptr);
            QVERIFY2(actions->actionNames().contains(name), qPrintable(name));
            actions->doAction(name);
        };
    };
    const auto key = [](Qt::Key k) {
        return [k](SocketButton* button) {
            button->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(button, k);
        };
    };
    const std::vector<std::pair<QString, Way>> ways = {
        {"click", [](SocketButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
        {"Space", key(Qt::Key_Space)},
        {"Enter", key(Qt::Key_Return)},
        // AT-SPI's "Toggle", what screen readers and switch access call.
        {"toggle action", action(QAccessibleActionInterface::toggleAction())},
        {"press action", action(QAccessibleActionInterface::pressAction())},
    };
    for (const auto& [name, activate] : ways) {
        for (int s = 0; s < 16; ++s) {
            // From a socket of the other row, most often of another kind.
            f.command(command::kFirstSocket + (s + 8) % 16);
            activate(panel->button(s));
            verifyChosen(f, s, name);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }
}

void AccessibleActionsTest::chordKeyPressIsSpaceOnTheKey() {
    // The same two keys played by Space on the focused key and by the accessible press:
    // the same sounds, the same chord applied.
    struct Played {
        std::vector<Bytes> sent;
        Bytes record;
    };
    const auto play = [](bool bySpace, Played& played) {
        EditorWindow w(3);
        w.f.chooseKind("Chord Builder");
        auto* page = w.f.find<ChordEditorPage>("chordEditor");
        PianoKeyboard* keyboard = page->keyboard();
        QApplication::setActiveWindow(w.f.window.get());
        w.sink.take();
        for (const int note : {62, 60}) {
            if (bySpace) {
                keyboard->setFocus(Qt::TabFocusReason);
                keyboard->setFocusNote(note);
                QTest::keyPress(keyboard, Qt::Key_Space);
                QTest::qWait(20);
                QTest::keyRelease(keyboard, Qt::Key_Space);
            } else {
                pressThroughAccessibility(keyboard, note);
                // Held for a moment, then let go.
                QVERIFY(keyboard->key(note)->held());
                QTRY_VERIFY(!keyboard->key(note)->held());
            }
            QCOMPARE(keyboard->focusNote(), note);
        }
        // D3 went in, C3 (in the chord already) came out.
        QCOMPARE(keyInterface(keyboard, 62)->text(QAccessible::Name), QString("D3, selected"));
        QCOMPARE(keyInterface(keyboard, 60)->text(QAccessible::Name), QString("C3"));
        QTRY_VERIFY(page->findChild<QPushButton*>("applyButton")->isEnabled());
        played.sent = w.sink.take();
        QTest::mouseClick(page->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
        played.record = w.storedRecord(40);
    };
    Played bySpace;
    Played byAction;
    play(true, bySpace);
    play(false, byAction);
    QVERIFY(!bySpace.sent.empty());
    QCOMPARE(byAction.sent, bySpace.sent);
    QCOMPARE(byAction.record, bySpace.record);
}

void AccessibleActionsTest::scaleKeyPressEndsTheRange() {
    EditorWindow w(8);
    w.f.chooseKind("Scale Selection");
    auto* page = w.f.find<ScaleEditorPage>("scaleEditor");
    ScaleEditorModel& scale = page->scale();
    PianoKeyboard* keyboard = page->keyboard();
    QApplication::setActiveWindow(w.f.window.get());
    QVERIFY(QTest::qWaitForWindowExposed(w.f.window.get()));
    // The range starts where Space (a drag's press) put it.
    keyboard->setFocus(Qt::TabFocusReason);
    keyboard->setFocusNote(55);
    QTest::keyClick(keyboard, Qt::Key_Space);
    QCOMPARE(scale.lowNote(), 55);
    QTest::mouseClick(page->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
    QVERIFY(!page->findChild<QPushButton*>("applyButton")->isEnabled());

    // The press on another key ends the range there, as a drag ending there would, and
    // the keys show it at once.
    pressThroughAccessibility(keyboard, 67);
    QCOMPARE(scale.lowNote(), 55);
    QCOMPARE(scale.highNote(), 67);
    QVERIFY(!scale.dragging());
    QCOMPARE(keyboard->focusNote(), 67);
    QCOMPARE(keyboard->keyFill(67), kHighlightRed);
    QCOMPARE(keyboard->keyFill(68), plainKeyFill(68));
    QTRY_VERIFY(page->findChild<QPushButton*>("applyButton")->isEnabled());
    QTest::mouseClick(page->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
    // G1 to G2, chromatic: thirteen notes from note 55.
    QCOMPARE(w.storedRecord(8)[6], std::uint8_t{13});
    QCOMPARE(w.storedRecord(8)[7], std::uint8_t{55});
}

QTEST_MAIN(AccessibleActionsTest)
#include "AccessibleActionsTest.moc"
