/*
 * Drives the window through its menus, button and window state while fake devices log, in order,
 * what it opens, closes and sends. Fixture::start() starts and shows the window and then empties
 * that log, so what a test compares afterwards is what its own steps caused; tests of the opening
 * itself call window->start() directly. Status replies and port changes are raised on a helper
 * thread that is joined at once, and their effects are awaited because they reach the window
 * through the event queue. Widgets and entries are looked up by object name.
 */
#include "ConduoWindow.h"
#include "DeviceMenu.h"
#include "FakeLinkDevices.h"
#include "LinkPictures.h"
#include "RecordingPrompter.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using trimbelo::link::ConduoSettings;
using trimbelo::link::ConduoWindow;
using trimbelo::link::ConduoWindowServices;
using trimbelo::link::LinkAnimation;
using trimbelo::testing::FakeLinkDevices;
using trimbelo::testing::RecordingPrompter;

namespace {

// A window over fake devices: two inputs, three outputs.
struct Fixture {
    // The port lists are filled before the window is built, so it finds them whether it asks while
    // being built or in start().
    explicit Fixture(bool testMode, ConduoSettings stored = {}) {
        devices.inputs = {"keys:out", "pads:out"};
        devices.outputs = {"synth:in", "box:in", "sampler:in"};
        ConduoWindowServices services;
        services.devices = &devices;
        services.prompter = &prompter;
        services.testMode = testMode;
        services.stored = stored;
        window = std::make_unique<ConduoWindow>(services);
    }
    void start() {
        window->start();
        window->show();
        // Drops the opening entries; a test that wants them has to go round this function.
        devices.log.clear();
    }

    QStringList barTitles() const {
        QStringList titles;
        for (const QAction* a : window->menuBar()->actions()) {
            titles << a->text();
        }
        return titles;
    }
    // findChild() gives null for a name that does not exist, which is how a test proves that a
    // menu or entry is absent.
    QMenu* menu(const char* name) const { return window->findChild<QMenu*>(name); }
    QAction* action(const QString& name) const { return window->findChild<QAction*>(name); }
    QPushButton* button() const { return window->findChild<QPushButton*>("linkButton"); }
    int picture() const {
        return window->findChild<QLabel*>("picture")->property("pictureIndex").toInt();
    }
    // Each entry's command number and check mark, in menu order.
    static QList<QPair<int, bool>> entries(const QMenu* menu) {
        QList<QPair<int, bool>> out;
        for (const QAction* a : menu->actions()) {
            // The command number is a dynamic property; an entry without one would show up here as
            // 0.
            out.append({a->property("command").toInt(), a->isChecked()});
        }
        return out;
    }

    // The window holds plain pointers to both fakes. Members are destroyed in reverse order, so
    // the window, declared last, goes before them.
    FakeLinkDevices devices;
    RecordingPrompter prompter;
    std::unique_ptr<ConduoWindow> window;
};

} // namespace

// Qt Test runs each private slot as a test. The tests build their own fixtures, so no choice or
// log entry carries over from one to the next.
class ConduoWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutTestModeOnlyTheDeviceMenus();
    void testModeAddsTheTestMenuAndWidth();
    void storedChoicesAreCheckedAndOpened();
    void eachMenuChoosesItsOwnDevice();
    void buttonAndPictureFollowTheLink();
    void testTrimbeloSendsTheRequest();
    void testReplyIsShownOnTheGuiThread();
    void repliesDuringABoxWaitForIt();
    void noMidiDeviceKeepsTheWindowWithoutMenus();
    void minimiseClosesAndRestoreReopensTheDevices();
    void sixDistinctPicturesAndAWindowToLookAt();
    void devicesThatGoAreShownMissingAndOpenedWhenBack();
};

void ConduoWindowTest::withoutTestModeOnlyTheDeviceMenus() {
    Fixture f(false);
    f.start();
    QCOMPARE(f.barTitles(), QStringList({"MIDI &Input Device", "MIDI &Output Device"}));
    QCOMPARE(f.window->windowTitle(), QString("Conduo"));
    // An entry's number is its menu's base plus its index: 1124 and 1125 for two inputs, 1074 to
    // 1076 for three outputs. With nothing stored, index 0 is checked.
    QCOMPARE(Fixture::entries(f.menu("inputDeviceMenu")),
             (QList<QPair<int, bool>>{{1124, true}, {1125, false}}));
    QCOMPARE(Fixture::entries(f.menu("outputDeviceMenu")),
             (QList<QPair<int, bool>>{{1074, true}, {1075, false}, {1076, false}}));
    QCOMPARE(f.action("inputDevice1")->text(), QString("pads:out"));
    QVERIFY(f.menu("testMenu") == nullptr);
    QVERIFY(f.action("testTrimbelo") == nullptr);
    QVERIFY(f.window->timer().isActive());
    QCOMPARE(f.window->timer().interval(), 170);
    // Centred across the screen, its top a third of its own height below the screen's top.
    const QRect screen = f.window->screen()->availableGeometry();
    const QRect frame = f.window->frameGeometry();
    QCOMPARE(frame.x() - screen.x(), (screen.width() - frame.width()) / 2);
    QCOMPARE(frame.y() - screen.y(), frame.height() / 3);
}

void ConduoWindowTest::testModeAddsTheTestMenuAndWidth() {
    Fixture plain(false);
    plain.start();
    Fixture test(true);
    test.start();
    QCOMPARE(test.barTitles(), QStringList({"MIDI &Input Device", "MIDI &Output Device", "T&est"}));
    const QList<QAction*> testEntries = test.menu("testMenu")->actions();
    QCOMPARE(testEntries.size(), 2);
    QCOMPARE(testEntries[0]->text(), QString("MIDI Comms Output Device"));
    QCOMPARE(testEntries[0]->menu(), test.menu("commsDeviceMenu"));
    QCOMPARE(testEntries[1]->text(), QString("&Test Trimbelo"));
    QCOMPARE(testEntries[1]->property("command").toInt(), 40002);
    // The comms entries have numbers of their own, clear of the input and output entries.
    QCOMPARE(Fixture::entries(test.menu("commsDeviceMenu")),
             (QList<QPair<int, bool>>{{1174, true}, {1175, false}, {1176, false}}));
    // Widths are whole pixels, so the ratio can miss 1.2 slightly: a plain width of 333 would give
    // 399 or 400, that is 1.198 or 1.201, both inside the tolerance.
    const double ratio = double(test.window->width()) / plain.window->width();
    QVERIFY2(qAbs(ratio - 1.2) < 0.01, qPrintable(QString::number(ratio)));
}

void ConduoWindowTest::storedChoicesAreCheckedAndOpened() {
    // The fields are the input, output and comms index, in that order: 1 is pads:out, 2 is
    // sampler:in and 1 is box:in.
    Fixture f(true, ConduoSettings{1, 2, 1, {}});
    f.window->start();
    // The order counts too: both outputs are opened before the input.
    QCOMPARE(f.devices.log, (std::vector<std::string>{"openOutput sampler:in", "openComms box:in",
                                                      "openInput pads:out"}));
    QVERIFY(f.action("inputDevice1")->isChecked());
    QVERIFY(f.action("outputDevice2")->isChecked());
    QVERIFY(f.action("commsDevice1")->isChecked());
    QVERIFY(!f.action("commsDevice0")->isChecked());

    // A stored index that names no device checks nothing and opens nothing real.
    Fixture g(false, ConduoSettings{7, 0, 0, {}});
    g.window->start();
    QVERIFY(!g.action("inputDevice0")->isChecked() && !g.action("inputDevice1")->isChecked());
    // The input is opened last, so the final log entry belongs to index 7, which lies beyond the
    // two inputs.
    QCOMPARE(g.devices.log.back(), std::string("openInput "));
}

void ConduoWindowTest::eachMenuChoosesItsOwnDevice() {
    Fixture f(true);
    f.start();
    // trigger() runs the connected handlers before it returns, so the log can be compared at once.
    // Output and comms list the same ports, and only the comms device may be closed and opened
    // here.
    f.action("commsDevice2")->trigger();
    QCOMPARE(f.devices.log, (std::vector<std::string>{"closeComms", "openComms sampler:in"}));
    QCOMPARE(f.window->choices(), (ConduoSettings{0, 0, 2, {}}));
    QVERIFY(f.action("commsDevice2")->isChecked() && !f.action("commsDevice0")->isChecked());
    QVERIFY(f.action("inputDevice0")->isChecked()); // the input is left alone
    f.action("commsDevice2")->trigger();            // choosing it again keeps its mark
    QVERIFY(f.action("commsDevice2")->isChecked());

    // Drops whatever the repeated choice logged; only its check mark is laid down above.
    f.devices.log.clear();
    f.action("inputDevice1")->trigger();
    f.action("outputDevice1")->trigger();
    QCOMPARE(f.devices.log, (std::vector<std::string>{"closeInput", "openInput pads:out",
                                                      "closeOutput", "openOutput box:in"}));
    // The comms index is still 2 from the earlier choice, so the two later ones changed only their
    // own fields.
    QCOMPARE(f.window->choices(), (ConduoSettings{1, 1, 2, {}}));
    QVERIFY(!f.action("inputDevice0")->isChecked() && f.action("inputDevice1")->isChecked());
}

void ConduoWindowTest::buttonAndPictureFollowTheLink() {
    Fixture f(false);
    f.start();
    QCOMPARE(f.button()->text(), QString("Start Link"));
    QCOMPARE(f.picture(), LinkAnimation::kIdlePicture);
    // 400 ms covers two timer periods of 170 ms, enough for a wrongly advancing picture to show.
    QTest::qWait(400); // the timer does nothing while the link is off
    QCOMPARE(f.picture(), LinkAnimation::kIdlePicture);

    QTest::mouseClick(f.button(), Qt::LeftButton);
    QCOMPARE(f.button()->text(), QString("Stop Link"));
    QVERIFY(f.devices.linkOn());
    // Each frame lasts one period of 170 ms. The wait runs the event loop, without which the timer
    // could not fire, and ends as soon as the picture matches.
    QTRY_COMPARE_WITH_TIMEOUT(f.picture(), 1, 1000);
    QTRY_COMPARE_WITH_TIMEOUT(f.picture(), 2, 1000);

    QTest::mouseClick(f.button(), Qt::LeftButton);
    QCOMPARE(f.button()->text(), QString("Start Link"));
    QCOMPARE(f.picture(), LinkAnimation::kIdlePicture);
    QVERIFY(!f.devices.linkOn());

    // The frames in turn: 1 to 5, then 1 again.
    LinkAnimation a;
    // Ticked by hand, without window or timer, so the sequence does not depend on timing. Seven
    // ticks go past the fifth frame and show that the running cycle leaves out the idle picture.
    a.toggle();
    QList<int> seen;
    for (int i = 0; i < 7; ++i) {
        a.tick();
        seen << a.picture();
    }
    QCOMPARE(seen, (QList<int>{1, 2, 3, 4, 5, 1, 2}));
}

void ConduoWindowTest::testTrimbeloSendsTheRequest() {
    Fixture f(true);
    f.start();
    f.action("testTrimbelo")->trigger();
    QCOMPARE(f.devices.log, std::vector<std::string>{"sendStatusRequest"});
    QVERIFY(f.prompter.messages.empty()); // nothing waits for the reply
}

void ConduoWindowTest::testReplyIsShownOnTheGuiThread() {
    Fixture f(true);
    f.start();
    trimbelo::StatusRecord status;
    status.firmwareMajor = 2;
    status.firmwareMinor = 1;
    status.sizeCode = 3;
    status.cardState = 2;
    // The helper thread is joined before this returns, so the handler has already run. The GUI
    // thread has not been back in its event loop yet, which makes the empty check below certain
    // rather than a race.
    f.devices.replyFromAnotherThread(status);
    // Handed over as a queued call: nothing was shown on the MIDI thread itself.
    QVERIFY(f.prompter.messages.empty());
    // Waiting runs the event loop, and that is what delivers the queued reply.
    QTRY_COMPARE(f.prompter.messages.size(), std::size_t(1));
    const trimbelo::Message& box = f.prompter.messages.front();
    // Size code 3 reads as 16Kb, and major 2 with minor 1 as 2.1.
    QCOMPARE(box.text, std::string("Card Size : 16Kb\nFirmware version : 2.1"));
    QCOMPARE(box.caption, std::string("Conduo Test Facility"));
    QVERIFY(box.buttons == trimbelo::MessageButtons::Ok);
}

// A box that, while it is up, lets a second reply arrive and the window's queue run.
class ReplyDuringBox : public trimbelo::Prompter {
public:
    // Counts how many boxes are up at once: depth rises on entry and falls on exit, so a box
    // opened from inside another would leave maxDepth at 2.
    trimbelo::MessageAnswer show(const trimbelo::Message& message) override {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        texts.push_back(message.text);
        // Only the first box raises another reply; otherwise each box would bring the next and the
        // test would not end.
        if (texts.size() == 1) {
            trimbelo::StatusRecord second;
            second.firmwareMajor = 1;
            second.firmwareMinor = 9;
            devices->replyFromAnotherThread(second);
            // Runs the event loop while this box is still up, so the second reply reaches the
            // window at the moment it could nest.
            QTest::qWait(50);
        }
        --depth;
        return trimbelo::MessageAnswer::Ok;
    }
    FakeLinkDevices* devices = nullptr;
    std::vector<std::string> texts;
    int depth = 0;
    int maxDepth = 0;
};

void ConduoWindowTest::repliesDuringABoxWaitForIt() {
    Fixture f(true);
    ReplyDuringBox boxes;
    boxes.devices = &f.devices;
    ConduoWindowServices services;
    services.devices = &f.devices;
    services.prompter = &boxes;
    services.testMode = true;
    // Replaces the fixture's window with one that reports to these boxes. The first window is
    // destroyed before start() is called, so only the second is ever started.
    f.window = std::make_unique<ConduoWindow>(services);
    f.start();
    trimbelo::StatusRecord first;
    first.firmwareMajor = 2;
    first.firmwareMinor = 1;
    f.devices.replyFromAnotherThread(first);
    QTRY_COMPARE(boxes.texts.size(), std::size_t(2));
    // Both replies were shown, yet never together: the second was held until the first box had
    // returned.
    QCOMPARE(boxes.maxDepth, 1);
    // The texts come in order of arrival. Neither record sets a size code, and the default one
    // reads as a dash.
    QCOMPARE(boxes.texts, (std::vector<std::string>{"Card Size :  - \nFirmware version : 2.1",
                                                    "Card Size :  - \nFirmware version : 1.9"}));
}

void ConduoWindowTest::noMidiDeviceKeepsTheWindowWithoutMenus() {
    // One list is emptied at a time, after the window is built but before start(). Either one
    // alone is enough for the message: outputs without inputs, or inputs without outputs.
    for (const bool noInputs : {true, false}) {
        Fixture f(false);
        (noInputs ? f.devices.inputs : f.devices.outputs).clear();
        f.start();
        QCOMPARE(f.prompter.texts(), std::vector<std::string>{"Conduo requires MIDI support."});
        QCOMPARE(f.prompter.messages.front().caption, std::string("Conduo"));
        QVERIFY(f.prompter.messages.front().icon == trimbelo::MessageIcon::Error);
        QVERIFY(f.barTitles().isEmpty());
        QVERIFY(!f.window->timer().isActive());
        QVERIFY(!f.window->devicesOpen());
        QVERIFY(f.devices.log.empty());
        QVERIFY(f.window->isVisible());
        // Minimise and restore open nothing either.
        f.window->setWindowState(Qt::WindowMinimized);
        f.window->setWindowState(Qt::WindowNoState);
        QVERIFY(f.devices.log.empty());
    }
}

void ConduoWindowTest::minimiseClosesAndRestoreReopensTheDevices() {
    for (const bool testMode : {false, true}) {
        Fixture f(testMode);
        f.start();
        QVERIFY(f.window->devicesOpen());
        // Qt sends the state change to the widget within this call, so the devices can be checked
        // without waiting.
        f.window->setWindowState(Qt::WindowMinimized);
        QVERIFY(!f.window->devicesOpen());
        std::vector<std::string> closed{"closeInput", "closeOutput"};
        if (testMode) {
            closed.push_back("closeComms");
        }
        QCOMPARE(f.devices.log, closed);

        f.devices.log.clear();
        f.window->setWindowState(Qt::WindowNoState);
        QVERIFY(f.window->devicesOpen());
        // The input is the first to be closed and the last to be opened again; comms takes part
        // only in test mode.
        std::vector<std::string> opened{"openOutput synth:in"};
        if (testMode) {
            opened.push_back("openComms synth:in");
        }
        opened.push_back("openInput keys:out");
        QCOMPARE(f.devices.log, opened);
    }
}

void ConduoWindowTest::sixDistinctPicturesAndAWindowToLookAt() {
    QList<QImage> pictures;
    for (int i = 0; i < LinkAnimation::kPictures; ++i) {
        pictures << trimbelo::link::linkPicture(i).toImage();
        QCOMPARE(pictures.back().size(), trimbelo::link::kPictureSize);
        // Compares each picture with those before it, so every pair is met once: picture 3 against
        // 0, 1 and 2.
        for (int j = 0; j < i; ++j) {
            QVERIFY2(pictures[i] != pictures[j], qPrintable(QString("%1 == %2").arg(i).arg(j)));
        }
    }
    // With CONDUO_SCREENSHOTS=FOLDER the window is saved there as it looks, for review.
    const QString folder = qEnvironmentVariable("CONDUO_SCREENSHOTS");
    for (const bool testMode : {false, true}) {
        Fixture f(testMode);
        f.start();
        if (testMode) {
            QTest::mouseClick(f.button(), Qt::LeftButton);
            // Takes the picture of a running link: the third frame comes after three ticks, about
            // 510 ms.
            QTRY_COMPARE_WITH_TIMEOUT(f.picture(), 3, 2000);
        }
        const QPixmap shot = f.window->grab();
        QVERIFY(!shot.isNull());
        if (!folder.isEmpty()) {
            // save() does not create the folder; if it is not there, the test fails here.
            QVERIFY(shot.save(folder + (testMode ? "/conduo-test.png" : "/conduo.png")));
            QMenu* menu = f.menu(testMode ? "testMenu" : "inputDeviceMenu");
            // The menu has not been popped up, so it is given the size its entries need before it
            // is grabbed.
            menu->adjustSize();
            QVERIFY(menu->grab().save(folder + (testMode ? "/test-menu.png" : "/input-menu.png")));
        }
    }
}

void ConduoWindowTest::devicesThatGoAreShownMissingAndOpenedWhenBack() {
    Fixture f(true, {1, 0, 1, {}}); // pads:out, synth:in, comms box:in
    f.start();
    // The fake calls this without testing it, and an empty function would throw on the helper
    // thread and end the program.
    QVERIFY(f.devices.changed);
    const auto texts = [&](const char* menu) {
        QStringList t;
        for (QAction* a : f.menu(menu)->actions()) {
            // Packs an entry's state into its text: "*" for checked, "-" for disabled. A chosen
            // port that has gone reads "pads:out (missing)*-".
            t << a->text() + (a->isChecked() ? "*" : "") + (a->isEnabled() ? "" : "-");
        }
        return t;
    };

    f.devices.inputs = {"keys:out"};
    f.devices.outputs = {"synth:in", "sampler:in"};
    f.devices.portsChangedFromAnotherThread();
    // Only this comparison waits; those after it rely on the same queued update having renewed all
    // three menus. A missing choice is listed after the ports that are present.
    QTRY_COMPARE(texts("inputDeviceMenu"), QStringList({"keys:out", "pads:out (missing)*-"}));
    QCOMPARE(texts("outputDeviceMenu"), QStringList({"synth:in*", "sampler:in"}));
    QCOMPARE(texts("commsDeviceMenu"),
             QStringList({"synth:in", "sampler:in", "box:in (missing)*-"}));
    // Only the devices whose ports went are closed; synth:in is still there and its output stays
    // open.
    QCOMPARE(f.devices.log, (std::vector<std::string>{"closeInput", "closeComms"}));
    // Stored as they were, to be looked for at the next start.
    QCOMPARE(f.window->choices(), (ConduoSettings{1, 0, 1, {}}));

    f.devices.log.clear();
    f.devices.inputs = {"pads:out", "keys:out"};
    f.devices.outputs = {"box:in", "synth:in"};
    f.devices.portsChangedFromAnotherThread();
    QTRY_COMPARE(texts("inputDeviceMenu"), QStringList({"pads:out*", "keys:out"}));
    QCOMPARE(texts("commsDeviceMenu"), QStringList({"box:in*", "synth:in"}));
    QCOMPARE(texts("outputDeviceMenu"), QStringList({"box:in", "synth:in*"}));
    // synth:in moved from index 0 to 1 but was open throughout, so the output is neither closed
    // nor opened.
    QCOMPARE(f.devices.log, (std::vector<std::string>{"openInput pads:out", "openComms box:in"}));
    // Choices follow the port names, not the old positions: pads:out is now input 0, synth:in
    // output 1 and box:in comms 0.
    QCOMPARE(f.window->choices(), (ConduoSettings{0, 1, 0, {}}));
    QVERIFY(f.prompter.messages.empty());
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ConduoWindowTest)
#include "ConduoWindowTest.moc"
