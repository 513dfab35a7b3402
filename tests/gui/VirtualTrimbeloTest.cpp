#include "GuiFixture.h"
#include "MidiPorts.h"
#include "device/BoxConnection.h"
#include "device/Clock.h"
#include "mainwindow/DevicePorts.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;

// The whole road of the program: the real MIDI ports with the built-in "Virtual Trimbelo"
// chosen in the Setup menu, the exchange over them, and a card written and read back
// through the Programming menu. Works with or without a MIDI system.
class VirtualTrimbeloTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cardRoundTripThroughTheSetupMenuChoice();
};

namespace {
QAction* virtualEntry(const testing::GuiFixture& f, const char* menu) {
    for (QAction* a : f.find<QMenu>(menu)->actions()) {
        if (a->text() == "Virtual Trimbelo") {
            return a;
        }
    }
    return nullptr;
}
} // namespace

void VirtualTrimbeloTest::cardRoundTripThroughTheSetupMenuChoice() {
    QTemporaryDir dir;
    testing::GuiFixture f;
    midi::MidiPorts::Options options;
    options.clientName = "Blent test";
    options.virtualCardPath = dir.filePath("virtual-card.bin").toStdString();
    midi::MidiPorts midiPorts(f.settings, f.prompter, options);
    MidiPortsDevices ports(midiPorts);
    SteadyClock clock;
    BoxConnection connection(midiPorts, clock);
    f.realPorts = &ports;
    f.box = &connection;
    f.start();

    QAction* input = virtualEntry(f, "menuInput");
    QAction* output = virtualEntry(f, "menuOutput");
    QVERIFY(input != nullptr && output != nullptr);
    input->trigger();
    output->trigger();
    QVERIFY(input->isChecked());
    QVERIFY(output->isChecked());

    const std::size_t before = f.prompter.messages.size();
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    QCOMPARE(f.prompter.messages.back().text,
             std::string("The configuration has been successfully written to the Trimbelo "
                         "memory card."));
    f.command(command::kReadCard);
    QCOMPARE(f.prompter.messages.back().text,
             std::string("Configuration has been successfully read from the Trimbelo memory "
                         "card."));
    QCOMPARE(f.prompter.messages.size(), before + 3);
    QCOMPARE(f.window->document().currentFileName, std::string("From Memory Card"));
    // The card lives on in its file.
    QVERIFY(QFileInfo(dir.filePath("virtual-card.bin")).size() == 2048);
}

QTEST_MAIN(VirtualTrimbeloTest)
#include "VirtualTrimbeloTest.moc"
