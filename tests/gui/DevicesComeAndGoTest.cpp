#include "GuiFixture.h"

#include "JackClientLock.h"

#include <QMenu>

#include <thread>

using namespace trimbelo;
using trimbelo::testing::GuiFixture;

namespace {

QStringList entries(const GuiFixture& f, const char* menu) {
    QStringList texts;
    for (QAction* a : f.find<QMenu>(menu)->actions()) {
        // A star marks the checked entry and a minus a disabled one, so "In B (missing)*-" is
        // still the choice but cannot be clicked.
        texts << a->text() + (a->isChecked() ? "*" : "") + (a->isEnabled() ? "" : "-");
    }
    return texts;
}

// What the watcher does: a report from its own thread, which the window takes up queued.
void reportFromAnotherThread(GuiFixture& f) {
    // Joining makes sure the report has been sent, not that the window has acted on it. The lists
    // must be changed before the call, so that the other thread does not run while they are being
    // written.
    std::thread([&] { f.ports.changed(); }).join();
}

QString statusLine(const GuiFixture& f) {
    return f.window->statusLine();
}

} // namespace

class DevicesComeAndGoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aGoneDeviceIsShownMissingAndReopenedByNameWhenBack();
    void aNewPortIsAddedWithoutAnyLine();
    void aDeviceBackThatDoesNotOpenSaysSo();
    void noFollowingWhileMinimised();
    void aDeviceStillGoneSinceTheLastRunIsShownMissingAtTheStart();
    void aJackWaitGivenUpOnIsSaidInTheStatusBar();
};

void DevicesComeAndGoTest::aGoneDeviceIsShownMissingAndReopenedByNameWhenBack() {
    GuiFixture f;
    f.ports.chosen = {1, 0, kNoAuditionDevice}; // In B, Out A
    f.start();
    // The callback must be in place by now, since the helper that reports a change calls it.
    QVERIFY(f.ports.changed);

    f.ports.lists = midi::DeviceLists::of({"In A"}, {"Out A", "Out B"});
    reportFromAnotherThread(f);
    QTRY_COMPARE(entries(f, "menuInput"),
                 QStringList({"In A", "Virtual Trimbelo", "In B (missing)*-"}));
    QCOMPARE(statusLine(f), QString("The MIDI device In B has gone; it will be opened again when "
                                    "it comes back."));
    QCOMPARE(entries(f, "menuOutput"), QStringList({"Out A*", "Out B", "Virtual Trimbelo"}));

    // Back at another place in the list: found by its name, not by its old index.
    f.ports.lists = midi::DeviceLists::of({"In B", "In A"}, {"Out A", "Out B"});
    reportFromAnotherThread(f);
    QTRY_COMPARE(entries(f, "menuInput"), QStringList({"In B*", "In A", "Virtual Trimbelo"}));
    QCOMPARE(statusLine(f), QString("The MIDI device In B is back and open again."));
    QCOMPARE(f.ports.chosen.input, 0u);
    QVERIFY(f.prompter.messages.empty());

    // Its entries choose as before.
    f.find<QMenu>("menuInput")->actions().at(1)->trigger();
    QCOMPARE(f.ports.chosen.input, 1u);
}

void DevicesComeAndGoTest::aNewPortIsAddedWithoutAnyLine() {
    GuiFixture f;
    f.start();
    f.ports.lists = midi::DeviceLists::of({"In A", "In B", "In C"}, {"Out A", "Out B"});
    reportFromAnotherThread(f);
    QTRY_COMPARE(entries(f, "menuInput"),
                 QStringList({"In A*", "In B", "In C", "Virtual Trimbelo"}));
    QCOMPARE(entries(f, "menuAuditionOutput"), QStringList({"(none)*", "Out A", "Out B"}));
    QVERIFY(statusLine(f).isEmpty());
}

void DevicesComeAndGoTest::aDeviceBackThatDoesNotOpenSaysSo() {
    GuiFixture f;
    f.start();
    f.ports.reopens = false;
    f.ports.lists = midi::DeviceLists::of({"In B"}, {"Out A", "Out B"});
    reportFromAnotherThread(f);
    // Waits until the loss has been taken up before the device comes back. Without that the window
    // might see just the second list, in which nothing is missing.
    QTRY_VERIFY(entries(f, "menuInput").contains("In A (missing)*-"));
    f.ports.lists = midi::DeviceLists::of({"In A", "In B"}, {"Out A", "Out B"});
    reportFromAnotherThread(f);
    QTRY_COMPARE(statusLine(f), QString("The MIDI device In A is back but could not be opened."));
}

void DevicesComeAndGoTest::noFollowingWhileMinimised() {
    GuiFixture f;
    f.start();
    f.window->showMinimized();
    QTRY_VERIFY(!f.window->devicesOpen());
    f.ports.lists = midi::DeviceLists::of({"In B"}, {"Out A", "Out B"});
    reportFromAnotherThread(f);
    // That nothing happens cannot be polled for, so the queued report gets 50 ms in which it could
    // wrongly be acted on. In A has left the list, but its index 0 stays chosen until the window
    // is restored.
    QTest::qWait(50);
    QCOMPARE(f.ports.chosen.input, 0u); // not followed yet
    f.window->showNormal();
    QTRY_VERIFY(f.window->devicesOpen());
    QTRY_COMPARE(f.ports.chosen.input, midi::kMissingDevice);
    QVERIFY(entries(f, "menuInput").contains("In A (missing)*-"));
}

void DevicesComeAndGoTest::aDeviceStillGoneSinceTheLastRunIsShownMissingAtTheStart() {
    GuiFixture f;
    // The state left by an earlier run: no valid index, just the name to look for. Both are set
    // before the start, which reads them.
    f.ports.chosen = {midi::kMissingDevice, 0, kNoAuditionDevice};
    f.ports.names.input = "Box In";
    f.start();
    QCOMPARE(entries(f, "menuInput"),
             QStringList({"In A", "In B", "Virtual Trimbelo", "Box In (missing)*-"}));
    QCOMPARE(statusLine(f), QString("The MIDI device Box In has gone; it will be opened again "
                                    "when it comes back."));
    // The loss is told in the status line alone, without a message box to answer at the start.
    QVERIFY(f.prompter.messages.empty());
    f.ports.lists = midi::DeviceLists::of({"In A", "Box In"}, {"Out A", "Out B"});
    reportFromAnotherThread(f);
    QTRY_COMPARE(entries(f, "menuInput"), QStringList({"In A", "Box In*", "Virtual Trimbelo"}));
}

// From the thread that opened a client, as the client layer says it; libjack's own lines
// are not shown.
void DevicesComeAndGoTest::aJackWaitGivenUpOnIsSaidInTheStatusBar() {
    GuiFixture f;
    f.start();
    const std::string text = "another program has been opening a JACK client for too long; "
                             "going on without waiting for it";
    std::thread([&] {
        noteJackClient("Cannot read socket fd", JackNotice::LibraryMessage);
        noteJackClient(text);
    }).join();
    QTRY_COMPARE(statusLine(f), QString::fromStdString(text));
    f.window.reset();
    noteJackClient(text); // nobody to tell any more: nothing happens
    QCoreApplication::processEvents();
}

QTEST_MAIN(DevicesComeAndGoTest)
#include "DevicesComeAndGoTest.moc"
