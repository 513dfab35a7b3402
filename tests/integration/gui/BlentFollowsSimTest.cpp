#include "GuiFixture.h"
#include "JackServer.h"
#include "Process.h"
#include "Renumbering.h"

#include "MidiPorts.h"
#include "PortsBoxAccess.h"
#include "common/Texts.h"
#include "device/BoxConnection.h"
#include "device/Clock.h"
#include "mainwindow/DevicePorts.h"
#include "monitor/MidiMonitor.h"
#include "monitor/MonitoredTransport.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>
#include <unistd.h>

using namespace trimbelo;
using namespace trimbelo::gui;
using trimbelo::integration::Process;
using trimbelo::integration::TempDir;

// The main window as the program puts it together, on a JACK server with a trimbelo-sim:
// the box chosen in the Setup menu, switched off and on again while the window runs, and
// asked through the Programming menu afterwards without choosing it again; the MIDI
// monitor shows the exchange in words.
class BlentFollowsSimTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aBoxSwitchedOffAndOnIsFoundAgainAndAnswers();
};

namespace {

// The sim's entry of a Setup menu (with missing, the one of a device gone), or null.
QAction* entryFor(const testing::GuiFixture& f, const char* menu, const QString& name,
                  bool missing = false) {
    for (QAction* a : f.find<QMenu>(menu)->actions()) {
        if (a->text().startsWith(name) && a->text().endsWith(" (missing)") == missing) {
            return a;
        }
    }
    return nullptr;
}

// The device is listed, chosen and not missing.
bool chosenAndThere(const testing::GuiFixture& f, const char* menu, const QString& name) {
    const QAction* entry = entryFor(f, menu, name);
    return entry != nullptr && entry->isChecked() && entryFor(f, menu, name, true) == nullptr;
}

QString statusLine(const testing::GuiFixture& f) {
    return f.window->statusLine();
}

std::unique_ptr<Process> startSim(const std::string& name) {
    return std::make_unique<Process>(std::vector<std::string>{
        TRIMBELO_SIM_PATH, "--midi-api", "jack", "--name", name, "--card-size", "16"});
}

} // namespace

void BlentFollowsSimTest::aBoxSwitchedOffAndOnIsFoundAgainAndAnswers() {
    if (integration::useJackServer().empty()) {
        QSKIP("TRIMBELO_JACK_SERVER is not set: no JACK server to test MIDI on");
    }
    const std::string simName = "Trimbelo-gui" + std::to_string(::getpid());
    const QString sim = QString::fromStdString(simName);
    TempDir dir;
    testing::GuiFixture f;
    midi::MidiPorts::Options options;
    options.api = midi::MidiApi::Jack;
    options.clientName = "it-blent-gui";
    options.virtualCardPath = dir.file("virtual-card.bin");
    auto box = startSim(simName);
    QVERIFY(box->started());
    QTRY_VERIFY_WITH_TIMEOUT(box->output().find("ready") != std::string::npos, 10000);

    midi::MidiPorts midiPorts(f.settings, f.prompter, options);
    MidiPortsDevices ports(midiPorts);
    SteadyClock clock;
    MidiMonitor monitor(clock);
    MonitoredTransport tapped(midiPorts, monitor);
    BoxConnection connection(tapped, clock);
    midi::PortsBoxAccess access(midiPorts);
    f.realPorts = &ports;
    f.box = &connection;
    f.boxAccess = &access;
    f.monitor = &monitor;
    f.start();

    // The user chooses the sim under Setup, Input and Output.
    QTRY_VERIFY_WITH_TIMEOUT(entryFor(f, "menuInput", sim) != nullptr, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(entryFor(f, "menuOutput", sim) != nullptr, 5000);
    entryFor(f, "menuInput", sim)->trigger();
    entryFor(f, "menuOutput", sim)->trigger();
    QVERIFY(entryFor(f, "menuInput", sim)->isChecked());
    QVERIFY(entryFor(f, "menuOutput", sim)->isChecked());

    // Switched off: shown missing, with a line in the status bar and no question.
    const QString outputBefore = entryFor(f, "menuOutput", sim)->text();
    const std::size_t messagesBefore = f.prompter.messages.size();
    QCOMPARE(box->stop(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(entryFor(f, "menuInput", sim, true) != nullptr, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(statusLine(f).contains("has gone"), 10000);
    QVERIFY(statusLine(f).contains(sim));

    // On again, its output's client under another number: opened by its name, without a
    // choice.
    const auto renumbered = integration::takeSimsNumber(simName);
    QVERIFY(renumbered);
    box = startSim(simName);
    QVERIFY(box->started());
    QTRY_VERIFY_WITH_TIMEOUT(statusLine(f).contains("is back and open again"), 10000);
    // The sim's input and output are clients of their own, which may come a moment apart.
    QTRY_VERIFY_WITH_TIMEOUT(chosenAndThere(f, "menuInput", sim), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(chosenAndThere(f, "menuOutput", sim), 10000);
    QVERIFY2(entryFor(f, "menuOutput", sim)->text() != outputBefore, qPrintable(outputBefore));
    QVERIFY2(!statusLine(f).contains("could not be opened"), qPrintable(statusLine(f)));
    QCOMPARE(f.prompter.messages.size(), messagesBefore);

    // The monitor open, a Programming command asks the box it came back as.
    f.command(command::kMidiMonitor);
    QTRY_VERIFY_WITH_TIMEOUT(monitor.isOpen(), 5000);
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteProtect);
    QTRY_VERIFY_WITH_TIMEOUT(f.prompter.messages.size() > messagesBefore, 15000);
    for (std::size_t i = messagesBefore; i < f.prompter.messages.size(); ++i) {
        QVERIFY2(f.prompter.messages[i].icon != MessageIcon::Error,
                 f.prompter.messages[i].text.c_str());
    }
    const std::string lines = monitor.text(MonitorFilter::Box);
    QVERIFY2(lines.find("out  box       status request") != std::string::npos, lines.c_str());
    QVERIFY2(lines.find("in   box       status reply: firmware") != std::string::npos,
             lines.c_str());
    QVERIFY2(lines.find("16 Kbit, ready") != std::string::npos, lines.c_str());
    f.window.reset();
    QCOMPARE(box->stop(), 0);
}

QTEST_MAIN(BlentFollowsSimTest)
#include "BlentFollowsSimTest.moc"
