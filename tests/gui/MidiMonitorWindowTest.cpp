/*
 * Drives the MIDI monitor window through the real main window and checks its text, its buffer and
 * its saved file. Traffic comes from two taps: status queries go through a monitored transport to
 * an in-process box, and notes go through a monitored sink to a fake synth. Both taps report to
 * one MidiMonitor, which the window displays. Each test builds its own fixture, calls start(),
 * opens the monitor by command, then sends traffic. New lines reach the view with a delay, so
 * those checks poll.
 */
#include "monitor/MidiMonitorWindow.h"
#include "FakeMidiSink.h"
#include "GuiFixture.h"
#include "device/BoxConnection.h"
#include "device/BoxRequests.h"
#include "device/Clock.h"
#include "device/VirtualBox.h"
#include "mainwindow/MainMenu.h"
#include "monitor/MidiMonitor.h"
#include "monitor/MonitoredSink.h"
#include "monitor/MonitoredTransport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;

namespace {

const Bytes kNote{0x90, 60, 100};

// The main window with its monitor fed by taps on an in-process box and a fake synth.
struct MonitorFixture : testing::GuiFixture {
    // Declaration order matters here: each member takes references to ones above it, and C++
    // constructs members in the order they are declared.
    SteadyClock clock;
    VirtualBox vbox{clock};
    MidiMonitor midiMonitor{clock};
    MonitoredTransport tapped{vbox, midiMonitor};
    BoxConnection connection{tapped, clock};
    testing::FakeMidiSink synth;
    MonitoredSink tappedSynth{synth, midiMonitor};

    // Runs before start(), which each test calls itself, so a test can still set other hooks such
    // as chooseMonitorFile first.
    MonitorFixture() {
        box = &connection;
        auditionSink = &tappedSynth;
        monitor = &midiMonitor;
    }
    // Splitting this on newlines gives one element even for empty text, so a count of 1 needs a
    // check of the content beside it.
    QString lines() const {
        return window->monitorWindow()->findChild<QPlainTextEdit*>("monitorLines")->toPlainText();
    }
    QPushButton* button(const char* name) const {
        return window->monitorWindow()->findChild<QPushButton*>(name);
    }
};

} // namespace

class MidiMonitorWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheStatusExchangeInWords();
    void filterPauseClearAndClose();
    void savesTheLinesAsText();
};

void MidiMonitorWindowTest::showsTheStatusExchangeInWords() {
    MonitorFixture f;
    f.start();
    QAction* item = f.window->menu().action(command::kMidiMonitor);
    QVERIFY(item != nullptr);
    QCOMPARE(item->objectName(), QString("actionMidiMonitor"));
    // Closed, it keeps nothing.
    StatusRecord status;
    // The query succeeds while the monitor is closed: the tap passes traffic on whether or not it
    // is recorded.
    QCOMPARE(queryStatus(f.connection, status), Result::Success);
    QCOMPARE(f.midiMonitor.size(), std::size_t{0});

    item->trigger();
    QVERIFY(f.window->monitorWindow()->isVisible());
    QVERIFY(f.midiMonitor.isOpen());
    QCOMPARE(queryStatus(f.connection, status), Result::Success);
    QTRY_VERIFY(f.lines().contains("status reply"));
    const QStringList shown = f.lines().split('\n');
    QCOMPARE(shown.size(), 2);
    // The line starts with a time that varies from run to run, so the match begins at " ms".
    QVERIFY2(shown[0].contains(" ms  out  box       status request  | F0 7D 43 35 40 F7"),
             qPrintable(shown[0]));
    QVERIFY2(shown[1].contains(" ms  in   box       status reply: firmware 2.1, 16 Kbit, ready"),
             qPrintable(shown[1]));
}

void MidiMonitorWindowTest::filterPauseClearAndClose() {
    MonitorFixture f;
    f.start();
    f.command(command::kMidiMonitor);
    StatusRecord status;
    QCOMPARE(queryStatus(f.connection, status), Result::Success);
    // Sent through the tap, since a note given to synth directly would bypass the monitor.
    f.tappedSynth.send(kNote);
    QTRY_VERIFY(f.lines().contains("note on ch 1 C3 100"));
    // Request, reply and note make three lines.
    QCOMPARE(f.lines().split('\n').size(), 3);

    auto* filter = f.window->monitorWindow()->findChild<QComboBox*>("monitorFilter");
    // The enum value serves as the combo index, so the entries must stay in the order of
    // MonitorFilter.
    filter->setCurrentIndex(static_cast<int>(MonitorFilter::Audition));
    QCOMPARE(f.lines().split('\n').size(), 1);
    QVERIFY(f.lines().contains("note on"));
    filter->setCurrentIndex(static_cast<int>(MonitorFilter::Box));
    QCOMPARE(f.lines().split('\n').size(), 2);
    QVERIFY(!f.lines().contains("note on"));

    filter->setCurrentIndex(static_cast<int>(MonitorFilter::Both));
    QTest::mouseClick(f.button("monitorPause"), Qt::LeftButton);
    f.tappedSynth.send(kNote);
    // A line that must not appear cannot be polled for, so this waits a fixed time before
    // counting.
    QTest::qWait(250);
    QCOMPARE(f.lines().split('\n').size(), 3);
    QTest::mouseClick(f.button("monitorPause"), Qt::LeftButton);
    f.tappedSynth.send(kNote);
    // The expected count is 3 + 1 = 4, not 5: the note sent during the pause is not listed after
    // resuming.
    QTRY_COMPARE(f.lines().split('\n').size(), 4);

    QTest::mouseClick(f.button("monitorClear"), Qt::LeftButton);
    QCOMPARE(f.lines(), QString());
    QCOMPARE(f.midiMonitor.size(), std::size_t{0});

    QTest::mouseClick(f.button("monitorClose"), Qt::LeftButton);
    QVERIFY(!f.window->monitorWindow()->isVisible());
    QVERIFY(!f.midiMonitor.isOpen());
    f.tappedSynth.send(kNote);
    QCOMPARE(f.midiMonitor.size(), std::size_t{0});
    // One note before filtering, one paused, one resumed and one after closing: all four reached
    // the synth.
    QCOMPARE(f.synth.sent.size(), std::size_t{4});
}

void MidiMonitorWindowTest::savesTheLinesAsText() {
    QTemporaryDir dir;
    std::string target = dir.filePath("monitor.txt").toStdString();
    MonitorFixture f;
    // Captured by reference, so assigning target later redirects the next save.
    f.chooseMonitorFile = [&target] { return std::optional<std::string>(target); };
    f.start();
    f.command(command::kMidiMonitor);
    f.tappedSynth.send(kNote);
    QTest::mouseClick(f.button("monitorSave"), Qt::LeftButton);
    QFile saved(QString::fromStdString(target));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    QVERIFY2(text.endsWith(" ms  out  audition  note on ch 1 C3 100  | 90 3C 64\n"),
             qPrintable(text));
    // One newline for one recorded note: the last line is terminated and no blank line follows.
    QCOMPARE(text.count('\n'), 1);
    QVERIFY(f.prompter.messages.empty());

    // A folder where the file should go: an error, and the folder left as it was.
    target = dir.filePath("taken").toStdString();
    QVERIFY(QDir().mkdir(QString::fromStdString(target)));
    QTest::mouseClick(f.button("monitorSave"), Qt::LeftButton);
    QCOMPARE(f.prompter.messages.size(), std::size_t{1});
    // Only the first line of the message is compared; what follows the newline is left open.
    QVERIFY(f.prompter.messages[0].text.starts_with("Unable to save the MIDI monitor lines.\n"));
    QVERIFY(QFileInfo(QString::fromStdString(target)).isDir());
}

QTEST_MAIN(MidiMonitorWindowTest)
#include "MidiMonitorWindowTest.moc"
