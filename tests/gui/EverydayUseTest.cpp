#include "GuiFixture.h"
#include "common/Texts.h"
#include "dialogs/DescriptionDialog.h"
#include "dialogs/ProgramMapDialog.h"
#include "document/ConfigurationCodec.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/keyboard/KeyboardModel.h"
#include "help/HelpWindow.h"
#include "history/DocumentSnapshot.h"
#include "keyboard/PianoKeyboard.h"
#include "mainwindow/DocumentHistory.h"
#include "mainwindow/EditorPanel.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/SocketButton.h"
#include "monitor/MidiMonitorWindow.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/ChannelLamp.h"
#include "widgets/ClampedSpinBox.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using namespace trimbelo::testing;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Serializes a copy, so the serializer works on an object of its own and not on the document under
// test. The resulting vectors let two states be compared byte for byte.
Bytes bytesOf(const ConfigurationDocument& doc) {
    ConfigurationDocument copy = doc;
    return serializeConfiguration(copy);
}

// Gives the window the keyboard, as a user's click on it would.
void activate(GuiFixture& f) {
    QApplication::setActiveWindow(f.window.get());
    f.window->activateWindow();
    // Activation arrives through the event loop, so the helper waits for it; keys sent earlier
    // could find no focus widget.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
}

// Null while no widget has the focus, so a caller either tests for that or relies on activate
// having run.
QWidget* focused() {
    return QApplication::focusWidget();
}

// Tab until the focus is on a widget of that name (at most a full round of the window).
bool tabTo(GuiFixture& f, const QString& name) {
    // The name is tested before each Tab, so a widget that already has the focus costs no key
    // press. The 80 passes bound the walk: a name that is not reached gives false instead of an
    // endless loop.
    for (int i = 0; i < 80; ++i) {
        if (focused() != nullptr && focused()->objectName() == name) {
            return true;
        }
        // With no focus yet, the Tab goes to the window itself.
        QTest::keyClick(focused() != nullptr ? focused() : f.window.get(), Qt::Key_Tab);
    }
    return false;
}

// Looks up the focus anew for each click, because an arrow key may move it to another widget:
// three presses of Right from socketButton1 go to buttons 1, 2 and 3 and end on socketButton4.
// Some widget must have the focus when this is called.
void key(int k, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(focused(), static_cast<Qt::Key>(k));
    }
}

// Picks out the roles a user operates and which therefore need a name to be read out. Other roles,
// such as plain text, fall to the default and are not reported, though collectUnnamed still walks
// into their children.
bool interactive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ScrollBar:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// Every shown interactive control under iface without a name: "role objectName".
void collectUnnamed(QAccessibleInterface* iface, QStringList& unnamed, int depth = 0) {
    // Depths 0 to 30 are visited and anything deeper is cut off, which also ends the recursion
    // should an interface lead back to itself. A null interface adds nothing.
    if (iface == nullptr || depth > 30) {
        return;
    }
    // A name made of blanks counts as none. An invisible control is left out of the list, but the
    // walk still goes on to its children.
    if (interactive(iface->role()) && !iface->state().invisible &&
        iface->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject* o = iface->object();
        // The role is written as its number. An interface without an object shows "?" and an empty
        // parent.
        unnamed << QStringLiteral("%1 %2 in %3")
                       .arg(int(iface->role()))
                       .arg(o != nullptr ? o->objectName() : QStringLiteral("?"))
                       .arg(o != nullptr && o->parent() != nullptr ? o->parent()->objectName()
                                                                   : QString());
    }
    // A combo box's own list is named by its items.
    if (iface->role() == QAccessible::ComboBox) {
        return;
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        collectUnnamed(iface->child(i), unnamed, depth + 1);
    }
}

} // namespace

class EverydayUseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortcutsTriggerTheirCommands();
    void keyboardOnlyChordOnASocket();
    void pianoKeysFromTheKeyboard();
    void everyControlHasAName();
    void everyDialogControlHasAName();
    void undoAndRedoRestoreTheBytesAndTheCleanState();
    void redoByCtrlYAndByThePlatformsKeys();
    void grownWindowShowsMoreKeys();
    void sizeIsStoredAndRestored();
    void missingMidiIsABoxOnceThenAStatusLine();
    void helpWindowGoesBesideTheMainWindow();
};

void EverydayUseTest::shortcutsTriggerTheirCommands() {
    GuiFixture f;
    f.runDialog = [](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    };
    f.start();
    activate(f);
    const std::pair<QKeySequence, int> cases[] = {
        // First: New leaves nothing to undo.
        {QKeySequence::Undo, command::kUndo},
        {QKeySequence::Redo, command::kRedo},
        {QKeySequence::New, command::kNew},
        {QKeySequence::Open, command::kOpen},
        {QKeySequence::Save, command::kSave},
        {QKeySequence::SaveAs, command::kSaveAs},
        {QKeySequence::Print, command::kPrintDescription},
        {QKeySequence::Quit, command::kExit}, // last: it closes the window
    };
    // Something to undo, so that Undo and then Redo are there to be had.
    f.window->changeDocument("Title", [&f] { f.window->document().title.assign("Set"); });
    QSignalSpy commands(&f.window->menu(), &MainMenu::command);
    for (const auto& [keys, number] : cases) {
        QAction* a = f.window->menu().action(number);
        QVERIFY(a != nullptr);
        // The menu shows the key beside the item, which keeps its mnemonic.
        QVERIFY2(!a->shortcut().isEmpty(), qPrintable(a->text()));
        QVERIFY(a->text().contains('&'));
        const QKeySequence sequence = keys.isEmpty() ? a->shortcut() : keys;
        QTest::keySequence(f.window.get(), sequence);
        QVERIFY2(!commands.isEmpty(), qPrintable(sequence.toString()));
        QCOMPARE(commands.takeLast().at(0).toInt(), number);
    }
    QVERIFY(!f.window->isVisible());
    // Edit sits between File and MIDI.
    const auto menus = f.window->menuBar()->actions();
    QCOMPARE(menus.at(1)->text(), QString("&Edit"));
    QCOMPARE(menus.at(2)->text(), QString("&MIDI"));
}

// Builds a chord on the fourth socket with Tab, arrows and Space alone, then checks the stored
// bytes, the description and the button's state. The keys go to whatever has the focus, so the
// steps depend on one another and on the tab order: sockets, kind list, keyboard and later Apply.
void EverydayUseTest::keyboardOnlyChordOnASocket() {
    GuiFixture f;
    f.start();
    activate(f);
    // The sockets are one Tab stop; the arrows go along the row, Space chooses.
    QVERIFY(tabTo(f, "socketButton1"));
    key(Qt::Key_Right, 3);
    QCOMPARE(focused()->objectName(), QString("socketButton4"));
    // Down moves one row of eight further, 4 + 8 = 12, and Up comes back to button 4.
    key(Qt::Key_Down);
    QCOMPARE(focused()->objectName(), QString("socketButton12"));
    key(Qt::Key_Up);
    key(Qt::Key_Space);
    // The buttons are named from 1 and the sockets counted from 0, so socketButton4 is socket 3.
    QCOMPARE(f.window->currentSocket(), 3);
    // The next stop is the kind; Down goes from None to Chord Builder.
    key(Qt::Key_Tab);
    QCOMPARE(focused(), f.functionList());
    key(Qt::Key_Down);
    QCOMPARE(f.functionList()->currentText(), QString("Chord Builder"));
    // Then the chord's keyboard: the focus starts on C3; D3 in, C4 out.
    key(Qt::Key_Tab);
    auto* keyboard = qobject_cast<PianoKeyboard*>(focused());
    QVERIFY(keyboard != nullptr);
    QCOMPARE(keyboard->focusNote(), 60);
    // An arrow moves by one semitone, black keys included: 60 + 2 is D3 (62), and 62 + 10 is C4
    // (72).
    key(Qt::Key_Right, 2);
    key(Qt::Key_Space);
    key(Qt::Key_Right, 10);
    QCOMPARE(keyboard->focusNote(), 72);
    key(Qt::Key_Space);
    QVERIFY(tabTo(f, "applyButton"));
    key(Qt::Key_Space);

    const auto& doc = f.window->document();
    // The chord keeps its notes in the order they were chosen: D3 comes last.
    const Bytes expected{0x23, 0x25, 0x8A, 0x00, 0x3F, 0x00, 0x49, 0x0F, 0x90, 0x30,
                         0x64, 0x90, 0x3C, 0x64, 0x90, 0x40, 0x64, 0x90, 0x43, 0x64,
                         0x90, 0x3E, 0x64, 0x0F, 0x80, 0x30, 0x64, 0x80, 0x3C, 0x64,
                         0x80, 0x40, 0x64, 0x80, 0x43, 0x64, 0x80, 0x3E, 0x64};
    // In these bytes 0x90 and 0x80 are the MIDI status bytes for note on and note off on channel
    // 1, each followed by a note and a velocity. 0x30, 0x3C, 0x40, 0x43 and 0x3E are the notes 48,
    // 60, 64, 67 and 62, that is C2, C3, E3, G3 and D3, with velocity 0x64 (100). The comparison
    // covers the first 39 bytes of the slot, the length of the expected record.
    QCOMPARE(Bytes(doc.slots[3].begin(), doc.slots[3].begin() + expected.size()), expected);
    QCOMPARE(QString::fromStdString(doc.socketDescriptions[3].str()),
             QString("Chord - Ch1 : C2, C3, E3, G3, D3"));
    // The panel now draws the socket as used, and says so.
    auto* button = f.find<SocketButton>("socketButton4");
    QVERIFY(button->isUsed());
    QCOMPARE(button->accessibleName(), QString("Switched socket 4, Chord Builder"));
    // Socket 4 reports itself as checked, while socket 1, now neither chosen nor used, does not.
    QVERIFY(QAccessible::queryAccessibleInterface(button)->state().checked);
    QVERIFY(!QAccessible::queryAccessibleInterface(f.find<SocketButton>("socketButton1"))
                 ->state()
                 .checked);
    QVERIFY(button->toolTip().contains("Chord - Ch1"));
    // The gauge and the lamps say what they show.
    QVERIFY(QRegularExpression("^\\d+% of the card in use \\(\\d+ of 2048 bytes\\)$")
                .match(f.find<QWidget>("gaugeBar")->toolTip())
                .hasMatch());
    // The lamps count from 0: lamp 0 is channel 1, which the chord uses, and lamp 1 is channel 2,
    // whose tip lacks the "in use".
    const auto* lamps = f.find<QWidget>("chordEditor")->findChild<ChannelButtonRow*>();
    QCOMPARE(lamps->lamp(0)->accessibleName(), QString("Channel 1 in use"));
    QCOMPARE(lamps->lamp(1)->toolTip(), QString("Channel 2"));
}

// Tests the keyboard widget by itself, without a main window, so the test has to show, activate
// and focus it before sending keys. Both signals carry the note as their first argument.
void EverydayUseTest::pianoKeysFromTheKeyboard() {
    PianoKeyboard::Config config;
    config.variant = KeyboardVariant::Chord;
    PianoKeyboard keyboard(config);
    keyboard.resize(21 * 16, 80);
    keyboard.show();
    QApplication::setActiveWindow(&keyboard);
    QVERIFY(QTest::qWaitForWindowActive(&keyboard));
    keyboard.setFocus(Qt::TabFocusReason);
    QVERIFY(keyboard.hasFocus());
    QSignalSpy pressed(&keyboard, &PianoKeyboard::leftPressed);
    QSignalSpy released(&keyboard, &PianoKeyboard::leftReleased);

    // Space is a left click on the focused key: pressed, then released on letting go.
    const int start = keyboard.focusNote();
    QTest::keyPress(&keyboard, Qt::Key_Space);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).toInt(), start);
    QCOMPARE(released.count(), 0);
    QTest::keyRelease(&keyboard, Qt::Key_Space);
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).toInt(), start);

    // The view follows the focus: far to the right, then back to the left end.
    const int position = keyboard.scrollPosition();
    // keyCentre gives no value for a key outside the view, so testing it after each step shows
    // that the scrolling keeps up with the focus. One step is one note, which makes the end start
    // + 40.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(&keyboard, Qt::Key_Right);
        QVERIFY(keyboard.keyCentre(keyboard.focusNote()).has_value());
    }
    QCOMPARE(keyboard.focusNote(), start + 40);
    QVERIFY(keyboard.scrollPosition() > position);
    // 200 steps are more than the 128 MIDI notes, so the focus reaches note 0 from any start and
    // has to stay there.
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(&keyboard, Qt::Key_Left);
    }
    QCOMPARE(keyboard.focusNote(), 0);
    QCOMPARE(keyboard.scrollPosition(), 0);

    // The focused key wears the focus frame; without the focus it is gone.
    const auto frameAt = [&keyboard] {
        const QImage picture = keyboard.grab().toImage();
        // The rectangle is used without a test for a missing value: note 0 is in view, as the
        // scroll position was just found to be 0.
        const QRect r = *keyboard.keyRectInWidget(0);
        // Inside the key's own outline.
        return picture.pixelColor(r.center().x(), r.bottom() - 2);
    };
    // Blue is the frame and white the bare key. The same pixel is read both times, so the loss of
    // focus is what makes the difference.
    QCOMPARE(frameAt(), QColor(0, 120, 215));
    keyboard.clearFocus();
    QCOMPARE(frameAt(), QColor(255, 255, 255));
}

// Shows each kind's editor in turn and searches the whole window for controls without an
// accessible name, then looks at the names of single piano keys. The kinds are chosen but not
// applied, so no record is written.
void EverydayUseTest::everyControlHasAName() {
    GuiFixture f;
    f.start();
    // Accessibility is a setting of the whole application, not of this window, so it is switched
    // off again at the end.
    QAccessible::setActive(true);
    for (const EditorEntry& entry : editorEntries()) {
        // A proportional socket for the kinds a switched one refuses.
        const int socket = socketAccepts(0, entry.kind) ? 0 : 8;
        f.command(command::kFirstSocket + socket);
        // The text is passed with its length, so it need not end in a zero byte.
        f.chooseKind(QString::fromUtf8(entry.listText.data(), qsizetype(entry.listText.size())));
        QStringList unnamed;
        collectUnnamed(QAccessible::queryAccessibleInterface(f.window.get()), unnamed);
        // Checked inside the loop, so that the message names the kind along with its unnamed
        // controls.
        QVERIFY2(unnamed.isEmpty(), qPrintable(QString::fromUtf8(entry.listText.data(),
                                                                 qsizetype(entry.listText.size())) +
                                               ": " + unnamed.join(", ")));
    }
    // The keys are named children of the keyboard, the selected ones said so.
    f.command(command::kFirstSocket + 3);
    f.chooseKind("Chord Builder");
    // More than one page may own a keyboard of this name, so a visible one replaces the first hit.
    auto* keyboard = f.find<PianoKeyboard>("pianoKeyboard");
    for (auto* k : f.window->findChildren<PianoKeyboard*>()) {
        if (k->isVisible()) {
            keyboard = k;
        }
    }
    QAccessibleInterface* keys = QAccessible::queryAccessibleInterface(keyboard);
    QCOMPARE(keys->text(QAccessible::Name), QString("Piano keyboard"));
    // There is one child for each MIDI note from 0 to 127, so the child index is the note number.
    // A new chord already holds C3 (60) but not D3 (62), which is why just the first name ends in
    // "selected".
    QCOMPARE(keys->childCount(), 128);
    QCOMPARE(keys->child(60)->text(QAccessible::Name), QString("C3, selected"));
    QCOMPARE(keys->child(62)->text(QAccessible::Name), QString("D3"));
    QCOMPARE(keys->indexOfChild(keys->child(62)), 62);
    QAccessible::setActive(false);
}

// Opens one dialog after another and gathers the unnamed controls, so that a single run reports
// the findings together at the end. The runDialog hook searches the dialogs it is handed; the MIDI
// monitor does not come through it and is searched separately.
void EverydayUseTest::everyDialogControlHasAName() {
    GuiFixture f;
    QStringList unnamed;
    QStringList seen;
    f.runDialog = [&](QDialog& d) {
        // The dialog has to be shown first, because collectUnnamed leaves out invisible controls
        // and would report nothing for a hidden dialog.
        d.show();
        seen << d.metaObject()->className();
        QStringList here;
        collectUnnamed(QAccessible::queryAccessibleInterface(&d), here);
        if (!here.isEmpty()) {
            unnamed << QString::fromLatin1(d.metaObject()->className()) + ": " + here.join(", ");
        }
        d.reject();
        return int(QDialog::Rejected);
    };
    f.start();
    QAccessible::setActive(true);
    f.command(command::kProgramMap);
    f.command(command::kEditDescription);
    f.command(command::kPlayConfiguration);
    // The comparison report, against the configuration saved a moment ago.
    QTemporaryDir dir;
    f.chooser.saveAnswer = dir.filePath("saved.vrz").toStdString();
    f.command(command::kSaveAs);
    // The path just saved to becomes the answer of the open dialog, so the comparison gets a file
    // that exists.
    f.chooser.openAnswer = f.chooser.saveAnswer;
    f.command(command::kCompareWith);
    // The MIDI monitor, a window of its own.
    f.command(command::kMidiMonitor);
    QVERIFY(f.window->monitorWindow() != nullptr);
    {
        QStringList here;
        collectUnnamed(QAccessible::queryAccessibleInterface(f.window->monitorWindow()), here);
        if (!here.isEmpty()) {
            unnamed << QStringLiteral("MidiMonitorWindow: ") + here.join(", ");
        }
        seen << QStringLiteral("MidiMonitorWindow");
    }
    // Each page's Advanced Properties and Audition dialogs.
    for (const EditorEntry& entry : editorEntries()) {
        const int socket = socketAccepts(0, entry.kind) ? 0 : 8;
        f.command(command::kFirstSocket + socket);
        f.chooseKind(QString::fromUtf8(entry.listText.data(), qsizetype(entry.listText.size())));
        for (const char* name : {"advancedButton", "auditionButton"}) {
            // Several pages can have a button of this name; the visible and enabled ones belong to
            // the page on show. The click leads to the runDialog hook, which searches the dialog
            // and rejects it.
            for (auto* b : f.window->findChildren<QPushButton*>(QString::fromLatin1(name))) {
                if (b->isVisible() && b->isEnabled()) {
                    b->click();
                }
            }
        }
    }
    // Switched off before the checks, since a failing check leaves the function at once.
    QAccessible::setActive(false);
    // At least seven windows must have been seen. Otherwise an empty list of unnamed controls
    // could just mean that nothing was opened.
    QVERIFY2(seen.size() > 6, qPrintable(seen.join(", ")));
    QVERIFY2(seen.contains("trimbelo::gui::CompareWindow"), qPrintable(seen.join(", ")));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join("\n")));
}

void EverydayUseTest::undoAndRedoRestoreTheBytesAndTheCleanState() {
    GuiFixture f;
    f.runDialog = [](QDialog& d) {
        if (auto* description = qobject_cast<DescriptionDialog*>(&d)) {
            description->titleBox()->selectAll();
            QTest::keyClicks(description->titleBox(), "Evening set");
            description->accept();
            return int(QDialog::Accepted);
        }
        if (auto* map = qobject_cast<ProgramMapDialog*>(&d)) {
            map->row(2).volume->setValue(90);
            map->row(2).included->click();
            map->accept();
            return int(QDialog::Accepted);
        }
        d.reject();
        return int(QDialog::Rejected);
    };
    f.start();
    auto& doc = f.window->document();
    auto apply = [&f](const char* page) {
        QTest::mouseClick(f.find<QWidget>(page)->findChild<QPushButton*>("applyButton"),
                          Qt::LeftButton);
    };
    QAction* undo = f.window->menu().action(command::kUndo);
    QAction* redo = f.window->menu().action(command::kRedo);
    QVERIFY(!undo->isEnabled());

    std::vector<Bytes> states{bytesOf(doc)};
    f.command(command::kFirstSocket + 2);
    f.chooseKind("Chord Builder");
    apply("chordEditor");
    states.push_back(bytesOf(doc));
    QCOMPARE(undo->text(), QString("&Undo Apply Chord Builder on Switched socket 3"));
    // A change of kind on the same socket.
    f.chooseKind("None");
    apply("noFunctionEditor");
    states.push_back(bytesOf(doc));
    f.command(command::kProgramMap);
    states.push_back(bytesOf(doc));
    QCOMPARE(undo->text(), QString("&Undo Program Map"));
    f.command(command::kEditDescription);
    states.push_back(bytesOf(doc));
    QCOMPARE(states.size(), std::size_t(5));
    for (std::size_t i = 1; i < states.size(); ++i) {
        QVERIFY(states[i] != states[i - 1]);
    }
    // Cancelled dialogs and unchanged views make no step.
    QCOMPARE(f.window->history().count(), std::size_t(4));

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        f.command(command::kUndo);
        QCOMPARE(bytesOf(doc), states[i - 1]);
    }
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QString("&Redo Apply Chord Builder on Switched socket 3"));
    // Back at the start: as new, no "*", and the editor shows the empty socket again.
    QCOMPARE(doc.modified, 0u);
    QVERIFY(!f.window->windowTitle().endsWith('*'));
    QCOMPARE(f.functionList()->currentText(), QString("None"));
    QVERIFY(!f.find<SocketButton>("socketButton3")->isUsed());

    for (std::size_t i = 1; i < states.size(); ++i) {
        f.command(command::kRedo);
        QCOMPARE(bytesOf(doc), states[i]);
        QVERIFY(f.window->windowTitle().endsWith('*'));
    }
    QVERIFY(!redo->isEnabled());

    // Saved here: undoing one step marks it changed, redoing it is the saved state again.
    QTemporaryDir dir;
    f.chooser.saveAnswer = dir.filePath("set.VRZ").toStdString();
    f.command(command::kSave);
    QCOMPARE(doc.modified, 0u);
    f.command(command::kUndo);
    QCOMPARE(doc.modified, 1u);
    QVERIFY(f.window->windowTitle().endsWith('*'));
    f.command(command::kRedo);
    QCOMPARE(doc.modified, 0u);
    QVERIFY(!f.window->windowTitle().endsWith('*'));
    QCOMPARE(bytesOf(doc), states.back());

    // New starts afresh: nothing to undo.
    f.command(command::kNew);
    QVERIFY(!undo->isEnabled());
}

void EverydayUseTest::redoByCtrlYAndByThePlatformsKeys() {
    GuiFixture f;
    f.start();
    activate(f);
    auto& doc = f.window->document();
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    keys.prepend(QKeySequence(QStringLiteral("Ctrl+Y")));
    for (const QKeySequence& redo : keys) {
        // Three steps taken back with Ctrl+Z, and all three made again with the key.
        const std::string first = doc.title.str();
        for (const char* title : {"One", "Two", "Three"}) {
            f.window->changeDocument(title, [&doc, title] { doc.title.assign(title); });
        }
        const ConfigurationDocument done = doc;
        for (int i = 0; i < 3; ++i) {
            QTest::keySequence(f.window.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
        }
        QCOMPARE(doc.title.str(), first);
        for (int i = 0; i < 3; ++i) {
            QTest::keySequence(f.window.get(), redo);
        }
        QVERIFY2(sameContent(doc, done), qPrintable(redo.toString()));
        f.command(command::kNew);
    }
    // Both are shown with the menu item's key list.
    const QList<QKeySequence> shown = f.window->menu().action(command::kRedo)->shortcuts();
    for (const QKeySequence& redo : keys) {
        QVERIFY2(shown.contains(redo), qPrintable(redo.toString()));
    }
}

// Doubles the window and checks that the room goes to the editor and its keyboard, which shows
// more and larger keys, while the front panel merely stays in the middle.
void EverydayUseTest::grownWindowShowsMoreKeys() {
    GuiFixture f;
    f.start();
    f.command(command::kFirstSocket + 8);
    f.chooseKind("Multiple Chords");
    PianoKeyboard* keyboard = nullptr;
    // Hidden pages may hold keyboards too, so the visible one is taken.
    for (auto* k : f.window->findChildren<PianoKeyboard*>()) {
        if (k->isVisible()) {
            keyboard = k;
        }
    }
    QVERIFY(keyboard != nullptr);
    auto* panel = f.find<QWidget>("frontPanel");
    const QSize first = f.window->size();
    const QSize keyboardBefore = keyboard->size();
    const int keysBefore = keyboard->geometry().visibleKeys;
    f.window->resize(first * 2);
    QTRY_COMPARE(f.window->size(), first * 2);
    // The layout can follow the resize a little later, so the check is repeated until it holds or
    // the time runs out.
    QTRY_VERIFY(keyboard->geometry().visibleKeys > keysBefore);
    QVERIFY(keyboard->width() > keyboardBefore.width());
    QVERIFY(keyboard->height() > keyboardBefore.height());
    // Measured against the old width of the whole window, which the panel alone now has to exceed.
    QVERIFY(f.find<QWidget>("editorPanel")->width() > first.width());
    // The front panel keeps its size, centred.
    const int centre = panel->mapTo(f.window.get(), panel->rect().center()).x();
    // Two pixels of play cover the rounding when odd widths are halved.
    QVERIFY(std::abs(centre - f.window->width() / 2) <= 2);
}

// Copies the in-memory settings from one fixture to the next, which stands for closing the program
// and starting it again. The size is written on closing, so each copy is taken after close.
void EverydayUseTest::sizeIsStoredAndRestored() {
    MemorySettingsStore kept;
    {
        GuiFixture f;
        f.start();
        f.window->resize(f.window->size() + QSize(200, 120));
        const QSize grown = f.window->size();
        f.window->close();
        kept = f.settings;
        QCOMPARE(kept.readNumber("WindowWidth").value_or(0), std::uint32_t(grown.width()));
        QCOMPARE(kept.readNumber("WindowHeight").value_or(0), std::uint32_t(grown.height()));
    }
    GuiFixture again;
    // Has to come before start, where the window is made and takes its stored size.
    again.settings = kept;
    again.start();
    QCOMPARE(again.window->size().width(), int(kept.readNumber("WindowWidth").value_or(0)));
    QCOMPARE(again.window->size().height(), int(kept.readNumber("WindowHeight").value_or(0)));

    // Left maximised: it comes back maximised, and keeps the normal size for later.
    again.window->showMaximized();
    QTRY_VERIFY(again.window->isMaximized());
    again.window->close();
    QCOMPARE(again.settings.readNumber("WindowMaximised").value_or(0), 1u);
    // The stored width is still that of the first run, not the width of the maximised window, so
    // leaving the maximised state later has a size to return to.
    QCOMPARE(again.settings.readNumber("WindowWidth"), kept.readNumber("WindowWidth"));
    GuiFixture third;
    third.settings = again.settings;
    third.start();
    QVERIFY(third.window->isMaximized());
}

void EverydayUseTest::missingMidiIsABoxOnceThenAStatusLine() {
    const QString status =
        QString::fromUtf8(texts::kNoMidiStatus.data(), qsizetype(texts::kNoMidiStatus.size()));
    MemorySettingsStore kept;
    {
        GuiFixture f;
        f.ports.buildResult = Result::NoMidiDevice;
        f.start();
        QCOMPARE(f.prompter.messages.size(), std::size_t(1));
        QCOMPARE(f.prompter.messages[0].text, std::string(texts::kRequiresMidiSupport));
        QCOMPARE(f.prompter.messages[0].icon, MessageIcon::Information);
        QCOMPARE(f.prompter.messages[0].caption, std::string(texts::kAppTitle));
        QCOMPARE(f.window->statusLine(), status);
        kept = f.settings;
    }
    GuiFixture again;
    again.settings = kept;
    again.ports.buildResult = Result::NoMidiDevice;
    again.start();
    QVERIFY(again.prompter.messages.empty());
    QCOMPARE(again.window->statusLine(), status);
}

// Checks helpWindowPlace as plain arithmetic on rectangles, without opening a window.
void EverydayUseTest::helpWindowGoesBesideTheMainWindow() {
    const QRect area(0, 0, 1920, 1040);
    struct Case {
        QRect main;
        QSize wanted;
        QRect expected;
    };
    // Worked through in order: 100 + 600 = 700 leaves 1220 on the right, enough for 780. With the
    // main window at 1200 the right has 120, so the place is 1200 - 780 = 420. At y 700 the height
    // of 560 would pass 1040, so y becomes 1040 - 560 = 480. Between 600 on the left and 320 on
    // the right the left wins, and the width shrinks to 600. Last, 1920 - 300 = 1620 is the width
    // left and 1040 the full height.
    const Case cases[] = {
        // Room on the right.
        {QRect(100, 200, 600, 650), QSize(780, 560), QRect(700, 200, 780, 560)},
        // Room only on the left.
        {QRect(1200, 100, 600, 650), QSize(780, 560), QRect(420, 100, 780, 560)},
        // Low on the screen: moved up to stay on it.
        {QRect(100, 700, 600, 300), QSize(780, 560), QRect(700, 480, 780, 560)},
        // Neither side has room: the wider side, narrowed, overlapping where it must.
        {QRect(600, 0, 1000, 650), QSize(780, 560), QRect(0, 0, 600, 560)},
        // Larger than the screen: the whole area at most.
        {QRect(0, 0, 300, 300), QSize(3000, 2000), QRect(300, 0, 1620, 1040)},
    };
    for (const Case& c : cases) {
        const QRect placed = helpWindowPlace(area, c.main, c.wanted);
        QCOMPARE(placed, c.expected);
        // Tested apart from the expected rectangle, so a new case that expects a place off the
        // screen fails as well.
        QVERIFY(area.contains(placed));
    }
}

// Supplies main with a QApplication. As the test class is declared in a source file, its moc
// output has to be included below.
QTEST_MAIN(EverydayUseTest)
#include "EverydayUseTest.moc"
