#include "GuiFixture.h"
#include "common/Texts.h"
#include "document/ConfigurationFile.h"
#include "mainwindow/SocketButton.h"

#include "dialogs/DescriptionDialog.h"
#include "dialogs/ProgramMapDialog.h"
#include "mainwindow/MainMenu.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using trimbelo::testing::GuiFixture;

namespace {
constexpr auto kUntitledCaption = "Trimbelo Configuration Builder - [untitled]";

// A chord on a switched socket, as the box would hold it.
SocketSlot chordRecord(int socket) {
    // The braces zero the whole slot, so two records made for the same socket compare equal. The
    // first byte depends on the socket, which is why a record goes into the slot it was made for.
    SocketSlot s{};
    s[0] = noteListCode(socket);
    s[1] = 1;
    s[2] = 0x80;
    return s;
}

// A button of the no-function editor (every editor has its Apply and Cancel).
QPushButton* noneButton(const GuiFixture& f, const char* name) {
    // The search starts at the page, because other editors have buttons of the same names.
    return f.find<QWidget>("noFunctionEditor")->findChild<QPushButton*>(name);
}

QColor centreColour(QWidget* w) {
    // Draws the widget into an image and takes the middle in the image's own pixels, which can
    // outnumber the widget's on a scaled screen.
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

// Qt Test runs each private slot as a test, apart from the one ending in _data, which supplies the
// rows for kindRefusals.
class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startState();
    void kindRefusals_data();
    void kindRefusals();
    void storedKindTheSocketRefusesShowsNone();
    void kindChangeWithoutApplyLeavesDocument();
    void applyMarksModifiedAndSaveClearsIt();
    void cancelInAskToSaveKeepsEverything();
    void failedSaveAfterYesDropsTheCommand();
    void saveBeforeCancelledOpenShowsInTitle();
    void recentFilesFollowOpenAndSave();
    void cancelReloadsStoredKind();
    void minimiseAndRestoreReopenDevicesOnce();
    void setupMenuShowsDevicesAndChoice();
    void devicesStartOnceTheWindowIsPainted();
    void exitAsksAndShutsDown();
    void descriptionAndProgramMapCommands();
    void socketButtonChoosesOnRelease();
};

// Pins down what a user sees on a first start with empty settings: socket 1 chosen and drawn red,
// an untitled document without a "*", no message, and placeholders for the recent files.
void MainWindowTest::startState() {
    GuiFixture f;
    f.start();
    QCOMPARE(f.find<QLineEdit>("socketText")->text(), QString("Switched socket 1"));
    QCOMPARE(f.functionList()->currentText(), QString("None"));
    QCOMPARE(f.functionList()->count(), 8);
    QCOMPARE(f.window->windowTitle(), QString(kUntitledCaption));
    auto* first = f.find<SocketButton>("socketButton1");
    auto* second = f.find<SocketButton>("socketButton2");
    QVERIFY(first->isCurrent());
    QCOMPARE(centreColour(first), QColor(255, 0, 0));
    QCOMPARE(centreColour(second), QColor(255, 255, 255));
    QCOMPARE(f.find<QLabel>("cardSizeText")->text(), QString("16 Kbit"));
    // An empty socket shows the no-function editor with nothing to apply.
    QVERIFY(f.find<QWidget>("noFunctionEditor")->isVisible());
    // The view and the stored socket are both empty, so Apply has nothing to write and stays
    // disabled.
    QVERIFY(!noneButton(f, "applyButton")->isEnabled());
    QVERIFY(f.prompter.messages.empty());
    // A first start: four recent-file items, "none" and greyed, after a separator and
    // before the separator above Exit.
    const auto file = f.find<QMenu>("menuFile")->actions();
    const auto recentAt = file.indexOf(f.find<QAction>("actionRecentFile1"));
    // indexOf gives -1 for an action that is not in the menu, so the test for more than 0 also
    // guards the access to the item before it.
    QVERIFY(recentAt > 0 && file.at(recentAt - 1)->isSeparator());
    for (int i = 0; i < 4; ++i) {
        QAction* a = file.at(recentAt + i);
        QCOMPARE(a->text(), QString("&%1 none").arg(i + 1));
        QVERIFY(!a->isEnabled());
        // The four items carry the numbers 405 to 408 as their data.
        QCOMPARE(a->data().toInt(), 405 + i);
    }
    QVERIFY(file.at(recentAt + 4)->isSeparator());
    QCOMPARE(file.at(recentAt + 5)->text(), QString("E&xit"));
}

// The column names have to match the QFETCH calls in kindRefusals. Sockets count from 0, so 0 and
// 3 are switched ones and 8 is the first proportional one.
void MainWindowTest::kindRefusals_data() {
    QTest::addColumn<int>("socket");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("warning");
    QTest::newRow("digital output on proportional")
        << 8 << "Digital Output"
        << "This configuration type can not be chosen for a proportional socket.";
    QTest::newRow("scale on switched")
        << 0 << "Scale Selection"
        << "This configuration type can not be chosen for a switched socket.";
    QTest::newRow("user sequence on switched")
        << 3 << "User Defined Sequence"
        << "This configuration type can not be chosen for a switched socket.";
}

// Runs once for each row with a fresh window. A refused kind gives exactly one warning, and the
// function list falls back to None instead of keeping the refused choice.
void MainWindowTest::kindRefusals() {
    QFETCH(int, socket);
    QFETCH(QString, kind);
    QFETCH(QString, warning);
    GuiFixture f;
    f.start();
    f.command(command::kFirstSocket + socket);
    f.chooseKind(kind);
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.prompter.messages[0].text), warning);
    QCOMPARE(f.prompter.messages[0].icon, MessageIcon::Warning);
    QCOMPARE(f.functionList()->currentText(), QString("None"));
}

// The refusal also applies to a record that is already stored, not just to a choice in the list.
// Choosing the socket shows the warning and None, but the record stays in the document until the
// user applies the change.
void MainWindowTest::storedKindTheSocketRefusesShowsNone() {
    GuiFixture f;
    f.start();
    // A scale record in a switched socket's slot, as a foreign file may hold it.
    SocketSlot scale{};
    scale[0] = 0x50;
    scale[1] = 1;
    f.window->document().slots[1] = scale;
    f.command(command::kFirstSocket + 1);
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    QCOMPARE(f.prompter.messages[0].text, std::string(texts::kSwitchedRefused));
    QCOMPARE(f.functionList()->currentText(), QString("None"));
    // None on screen differs from the record in the slot, so Apply is enabled here, unlike on an
    // empty socket.
    QVERIFY(noneButton(f, "applyButton")->isEnabled());
    QCOMPARE(f.window->document().slots[1], scale);
}

// Picking a kind just switches the editor page. Moving on to another socket drops the choice: the
// slots, the modified flag and the title stay as they were.
void MainWindowTest::kindChangeWithoutApplyLeavesDocument() {
    GuiFixture f;
    f.start();
    // A copy of the slots, not a reference, so that a later change in the document would show.
    const auto before = f.window->document().slots;
    f.chooseKind("Chord Builder");
    QVERIFY(f.find<QWidget>("chordEditor")->isVisible());
    QVERIFY(!f.find<QWidget>("noFunctionEditor")->isVisible());
    f.command(command::kFirstSocket + 1);
    QCOMPARE(f.functionList()->currentText(), QString("None"));
    QVERIFY(f.window->document().slots == before);
    QCOMPARE(f.window->document().modified, 0u);
    QCOMPARE(f.window->windowTitle(), QString(kUntitledCaption));
}

// Follows one change through to the file: a stored chord is replaced by None, applied and saved.
// The title gains its "*" with Apply and loses it with Save.
void MainWindowTest::applyMarksModifiedAndSaveClearsIt() {
    QTemporaryDir dir;
    GuiFixture f;
    f.start();
    f.window->document().slots[2] = chordRecord(2);
    // Choosing the socket makes the editor read the record just written, which is why the list
    // then shows Chord Builder.
    f.command(command::kFirstSocket + 2);
    QCOMPARE(f.functionList()->currentText(), QString("Chord Builder"));
    f.chooseKind("None");
    auto* apply = noneButton(f, "applyButton");
    QVERIFY(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    const auto& doc = f.window->document();
    // Applying None clears the first two bytes of the record and sets a fixed description text.
    QCOMPARE(doc.slots[2][0], 0);
    QCOMPARE(doc.slots[2][1], 0);
    QCOMPARE(doc.socketDescriptions[2].str(), std::string("No configuration set."));
    QVERIFY(f.window->windowTitle().endsWith('*'));
    // The view and the slot agree again, so there is nothing left to apply.
    QVERIFY(!apply->isEnabled());

    const QString path = dir.filePath("saved.VRZ");
    f.chooser.saveAnswer = path.toStdString();
    f.command(command::kSave);
    // The document had no file name, so Save had to ask the chooser once.
    QCOMPARE(f.chooser.saveCalls, 1);
    // Comparing the whole title also proves that the "*" is gone.
    QCOMPARE(f.window->windowTitle(), QString("Trimbelo Configuration Builder - [%1]").arg(path));
    QVERIFY(QFile::exists(path));
}

// New, Open and a recent file each ask about unsaved work first. Cancel has to stop the command
// before it touches anything, so the slot, file name, flag and title are compared after each one.
void MainWindowTest::cancelInAskToSaveKeepsEverything() {
    GuiFixture f;
    f.start();
    auto& doc = f.window->document();
    doc.slots[0] = chordRecord(0);
    doc.currentFileName = "/tmp/kept.VRZ";
    doc.modified = 1;
    // The fields were set directly, past the window, so the title has to be brought up to date
    // before it is noted.
    f.window->refreshFromDocument();
    const QString title = f.window->windowTitle();
    for (const int cmd : {command::kNew, command::kOpen, command::kFirstRecentFile}) {
        // One answer is queued for each command. The recent entry is still empty and greyed in the
        // menu, but command calls the window directly, so the question comes here too.
        f.prompter.answers.push_back(MessageAnswer::Cancel);
        f.command(cmd);
        QCOMPARE(f.prompter.messages.back().text, std::string(texts::kAskToSave));
        QCOMPARE(f.prompter.messages.back().defaultButton, MessageAnswer::No);
        QCOMPARE(f.prompter.messages.back().buttons, MessageButtons::YesNoCancel);
        QCOMPARE(doc.slots[0], chordRecord(0));
        QCOMPARE(doc.currentFileName, std::string("/tmp/kept.VRZ"));
        QCOMPARE(doc.modified, 1u);
        QCOMPARE(f.window->windowTitle(), title);
    }
    // The question comes before the file chooser, so Open never got as far as asking for a file.
    QCOMPARE(f.chooser.openCalls, 0);
}

void MainWindowTest::failedSaveAfterYesDropsTheCommand() {
    GuiFixture f;
    f.start();
    auto& doc = f.window->document();
    doc.slots[0] = chordRecord(0);
    doc.modified = 1;
    // Yes, then the save dialog is cancelled: New must not throw the work away.
    f.prompter.answers.push_back(MessageAnswer::Yes);
    // The chooser has no saveAnswer, which counts as a cancelled dialog. The save therefore fails
    // and New is dropped along with it, leaving the chord and the modified flag in place.
    f.command(command::kNew);
    QCOMPARE(f.chooser.saveCalls, 1);
    QCOMPARE(doc.slots[0], chordRecord(0));
    QCOMPARE(doc.modified, 1u);
}

// Two dialogs follow each other here, and the first takes effect although the second is cancelled:
// the file is saved, so the title must show the new path without a "*".
void MainWindowTest::saveBeforeCancelledOpenShowsInTitle() {
    QTemporaryDir dir;
    GuiFixture f;
    f.start();
    f.window->document().modified = 1;
    f.window->refreshFromDocument();
    // Yes saves under a new name; the open dialog is then cancelled.
    const QString path = dir.filePath("kept.VRZ");
    f.prompter.answers.push_back(MessageAnswer::Yes);
    f.chooser.saveAnswer = path.toStdString();
    // openAnswer is left unset, so the open dialog that comes after the save counts as cancelled.
    f.command(command::kOpen);
    QCOMPARE(f.chooser.openCalls, 1);
    QCOMPARE(f.window->windowTitle(), QString("Trimbelo Configuration Builder - [%1]").arg(path));
}

// Saves three files, opens the oldest from the chooser and another from the menu, and checks the
// order after each step. The file used last goes to the front, the others keep their order, and a
// file already listed is moved instead of being listed twice.
void MainWindowTest::recentFilesFollowOpenAndSave() {
    QTemporaryDir dir;
    GuiFixture f;
    f.start();
    QStringList paths;
    for (const char* name : {"a&b.VRZ", "b.VRZ", "c.VRZ"}) {
        paths << dir.filePath(name);
        f.chooser.saveAnswer = paths.back().toStdString();
        f.command(command::kSaveAs);
    }
    // Reads the list afresh on each call, since the commands in between reorder it.
    auto entries = [&] {
        QStringList out;
        for (const auto& e : f.window->recentFiles().entries) {
            out << QString::fromStdString(e);
        }
        return out;
    };
    // The file saved last comes first, and with three files the fourth place stays empty.
    QCOMPARE(entries(), QStringList({paths[2], paths[1], paths[0], ""}));
    // Opening the file of entry 2 brings it to the front.
    f.chooser.openAnswer = paths[0].toStdString();
    f.command(command::kOpen);
    QCOMPARE(entries(), QStringList({paths[0], paths[2], paths[1], ""}));
    // The menu shows them, the empty entry greyed.
    QAction* first = f.window->menu().action(command::kFirstRecentFile);
    QAction* last = f.window->menu().action(command::kFirstRecentFile + 3);
    // The path's own '&' is not a shortcut.
    QCOMPARE(first->text(), "&1 " + QString(paths[0]).replace("&", "&&"));
    QVERIFY(first->isEnabled());
    QCOMPARE(last->text(), QString("&4 none"));
    QVERIFY(!last->isEnabled());
    // A recent entry opens its file.
    f.command(command::kFirstRecentFile + 2);
    QCOMPARE(entries(), QStringList({paths[1], paths[0], paths[2], ""}));
    QCOMPARE(f.window->document().currentFileName, paths[1].toStdString());
    // The new front entry is already in the settings under MRU1 while the window is still open.
    QCOMPARE(f.settings.readString("MRU1").value_or(""), paths[1].toStdString());
}

// Cancel throws away the choice on screen and loads the kind again from the slot, without touching
// the record or marking the document as modified.
void MainWindowTest::cancelReloadsStoredKind() {
    GuiFixture f;
    f.start();
    f.window->document().slots[1] = chordRecord(1);
    f.command(command::kFirstSocket + 1);
    f.chooseKind("None");
    auto* cancel = noneButton(f, "cancelButton");
    QVERIFY(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(f.functionList()->currentText(), QString("Chord Builder"));
    QCOMPARE(f.window->document().slots[1], chordRecord(1));
    QCOMPARE(f.window->document().modified, 0u);
}

// Counts the paints of the widget it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // The base class returns false, which lets the event go on to the widget, so counting does
        // not keep the window from painting.
        return QObject::eventFilter(watched, event);
    }
};

// Opening devices can take time, so the window has to be painted before it happens. The fake's
// onInit notes how many paints there were when the window started its devices, and that number
// must be above zero.
void MainWindowTest::devicesStartOnceTheWindowIsPainted() {
    GuiFixture f;
    PaintCounter counter;
    // Starts at -1, so that the check also fails if the devices were never started.
    int paintsBeforeDevices = -1;
    f.beforeShow = [&](gui::MainWindow& window) {
        // Installed between making and showing the window, so the first paint is counted as well.
        window.installEventFilter(&counter);
        QCOMPARE(f.ports.opens, 0); // nothing opened while the window is made
    };
    f.ports.onInit = [&] { paintsBeforeDevices = counter.paints; };
    f.start();
    QVERIFY(paintsBeforeDevices > 0);
    QCOMPARE(f.ports.opens, 1);
    QVERIFY(f.window->devicesOpen());
}

// The devices are closed while the window is minimised and opened again when it comes back. The
// fake's counters show that each change of state leads to a single call, even when minimising is
// requested twice.
void MainWindowTest::minimiseAndRestoreReopenDevicesOnce() {
    GuiFixture f;
    f.start();
    QCOMPARE(f.ports.opens, 1);
    QVERIFY(f.window->devicesOpen());
    f.window->setWindowState(Qt::WindowMinimized);
    // The change of state may arrive through the event loop, so the counter is polled.
    QTRY_COMPARE(f.ports.closes, 1);
    QVERIFY(!f.window->devicesOpen());
    f.window->setWindowState(Qt::WindowMinimized); // no second close
    f.window->setWindowState(Qt::WindowNoState);
    QTRY_COMPARE(f.ports.opens, 2);
    QCOMPARE(f.ports.closes, 1);
    QVERIFY(f.window->devicesOpen());
}

void MainWindowTest::setupMenuShowsDevicesAndChoice() {
    GuiFixture f;
    f.start();
    QMenu* input = f.find<QMenu>("menuInput");
    QMenu* output = f.find<QMenu>("menuOutput");
    QMenu* audition = f.find<QMenu>("menuAuditionOutput");
    QVERIFY(input && output && audition);
    // Input, Output, separator, Audition Output, then separator, Find Trimbelo..., Verify
    // After Writing, Careful Reading.
    const auto setup = f.find<QMenu>("menuSetup")->actions();
    QCOMPARE(setup.size(), 8);
    QCOMPARE(setup[0]->menu(), input);
    QCOMPARE(setup[1]->menu(), output);
    QVERIFY(setup[2]->isSeparator());
    QCOMPARE(setup[3]->menu(), audition);
    QCOMPARE(input->actions().size(), 3); // two devices and the virtual box
    QCOMPARE(input->actions()[2]->text(), QString("Virtual Trimbelo"));
    QVERIFY(input->actions()[0]->isChecked());
    QCOMPARE(audition->actions()[0]->text(), QString("(none)"));
    QCOMPARE(audition->actions()[0]->data().toInt(), 1224);
    QVERIFY(audition->actions()[0]->isChecked());
    QCOMPARE(output->actions()[1]->data().toInt(), 1075);
    QCOMPARE(audition->actions()[2]->data().toInt(), 1115);

    f.command(1115); // audition on Out B
    QCOMPARE(f.ports.chosen.audition, 1u);
    f.command(1075); // the same device as output: refused, the marks stay
    QCOMPARE(f.ports.chosen.output, 0u);
    output = f.find<QMenu>("menuOutput");
    QVERIFY(output->actions()[0]->isChecked());
    QVERIFY(!output->actions()[1]->isChecked());
    f.command(1095);
    QCOMPARE(f.ports.chosen.input, 1u);
    QVERIFY(f.find<QMenu>("menuInput")->actions()[1]->isChecked());
}

// Exit asks about unsaved work first. Cancel keeps the window open and the ports running; No
// discards the work, closes the window and shuts the ports down once.
void MainWindowTest::exitAsksAndShutsDown() {
    GuiFixture f;
    f.start();
    f.window->document().modified = 1;
    f.prompter.answers.push_back(MessageAnswer::Cancel);
    f.command(command::kExit);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.ports.shutdowns, 0);
    f.prompter.answers.push_back(MessageAnswer::No);
    f.command(command::kExit);
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.ports.shutdowns, 1);
}

// Runs both dialogs through the hook, cancelling one and accepting the other, to show that a
// cancelled dialog leaves the document unmodified while an accepted title marks it as changed.
void MainWindowTest::descriptionAndProgramMapCommands() {
    GuiFixture f;
    QStringList shown;
    f.runDialog = [&](QDialog& d) {
        shown << d.metaObject()->className();
        if (auto* description = qobject_cast<DescriptionDialog*>(&d)) {
            // Selected first, so that the typing replaces the whole title.
            description->titleBox()->selectAll();
            QTest::keyClicks(description->titleBox(), "Evening set");
            description->accept();
            return int(QDialog::Accepted);
        }
        d.reject(); // the program map: Cancel
        return int(QDialog::Rejected);
    };
    f.start();
    QVERIFY(f.window->menu().action(command::kEditDescription)->isEnabled());
    QVERIFY(f.window->menu().action(command::kProgramMap)->isEnabled());
    f.command(command::kProgramMap);
    QCOMPARE(f.window->document().modified, 0u);
    QCOMPARE(f.window->windowTitle(), QString(kUntitledCaption));
    f.command(command::kEditDescription);
    // The list proves that each command opened its own dialog, once and in this order.
    QCOMPARE(shown,
             QStringList({"trimbelo::gui::ProgramMapDialog", "trimbelo::gui::DescriptionDialog"}));
    QCOMPARE(f.window->document().title.str(), std::string("Evening set"));
    QCOMPARE(f.window->windowTitle(), QString(kUntitledCaption) + "*");
}

// A socket is chosen on release over the button, not on press, so a user can still change their
// mind by moving away.
void MainWindowTest::socketButtonChoosesOnRelease() {
    GuiFixture f;
    f.start();
    auto* button = f.find<SocketButton>("socketButton10");
    // Pressed, then let go beside it: nothing is chosen.
    QTest::mousePress(button, Qt::LeftButton);
    // The point lies 4 pixels beyond the right edge, so the release counts as outside the button.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width() + 4, 2));
    QCOMPARE(f.window->currentSocket(), 0);
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(!button->isDown()); // never shown pressed
    QCOMPARE(f.window->currentSocket(), 0);
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(f.window->currentSocket(), 9);
    // Button 10 is socket 9 counted from 0. The first eight are switched sockets, which makes this
    // one the second proportional socket.
    QCOMPARE(f.find<QLineEdit>("socketText")->text(), QString("Proportional socket 2"));
    QVERIFY(button->isCurrent());
    QVERIFY(!f.find<SocketButton>("socketButton1")->isCurrent());
    QCOMPARE(centreColour(button), QColor(255, 0, 0));
    QCOMPARE(button->cursor().shape(), Qt::BitmapCursor);
}

// The class with Q_OBJECT is declared in this source file, so its moc output is included below.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
