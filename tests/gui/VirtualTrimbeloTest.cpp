#include "GuiFixture.h"
#include "MidiPorts.h"
#include "PortsBoxAccess.h"
#include "VirtualCardFile.h"
#include "common/Texts.h"
#include "device/BoxConnection.h"
#include "device/CardLock.h"
#include "device/Clock.h"
#include "device/VirtualBox.h"
#include "mainwindow/DevicePorts.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace trimbelo;
using namespace trimbelo::gui;

// The whole road of the program: the real MIDI ports with the built-in "Virtual Trimbelo"
// chosen in the Setup menu, the exchange over them, and a card written and read back
// through the Programming menu. Works with or without a MIDI system.
class VirtualTrimbeloTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cardRoundTripThroughTheSetupMenuChoice();
    void eachOperationHoldsTheCardFileAndKeepsWhatItChanged();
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

void VirtualTrimbeloTest::eachOperationHoldsTheCardFileAndKeepsWhatItChanged() {
    QTemporaryDir dir;
    const std::string card = dir.filePath("virtual-card.bin").toStdString();
    testing::GuiFixture f;
    midi::MidiPorts::Options options;
    options.clientName = "Blent test";
    options.virtualCardPath = card;
    midi::MidiPorts midiPorts(f.settings, f.prompter, options);
    MidiPortsDevices ports(midiPorts);
    SteadyClock clock;
    BoxConnection connection(midiPorts, clock);
    midi::PortsBoxAccess access(midiPorts);
    f.realPorts = &ports;
    f.box = &connection;
    f.boxAccess = &access;
    QString firmware;
    f.runDialog = [&firmware](QDialog& d) {
        testing::waitForAboutStatus(d);
        if (auto* label = d.findChild<QLabel*>("firmwareText")) {
            firmware = label->text();
        }
        return int(QDialog::Accepted);
    };
    f.start();
    virtualEntry(f, "menuInput")->trigger();
    virtualEntry(f, "menuOutput")->trigger();
    const auto lastText = [&f] { return f.prompter.messages.back().text; };

    // Another program's operation on the file: one message, and the card is not asked.
    {
        const CardLock other = CardLock::tryTake(cardFileLockKey(card));
        QCOMPARE(other.state(), CardLock::State::Held);
        const std::size_t before = f.prompter.messages.size();
        f.command(command::kReadCard);
        QCOMPARE(f.prompter.messages.size(), before + 1);
        QCOMPARE(lastText(), std::string(texts::kBoxBusy));
        QCOMPARE(f.prompter.messages.back().icon, MessageIcon::Error);
        // About does not ask a busy box either: it shows no firmware.
        f.command(command::kAbout);
        QCOMPARE(firmware, QString("-"));
    }
    f.command(command::kAbout);
    QCOMPARE(firmware, QString("2.1"));
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    QCOMPARE(lastText(), std::string(texts::kWriteCardDone));

    // What another program made of the file since is what the next operation sees.
    QVERIFY(!midi::saveCardFile(card, formattedCard(kCardSize16Kbit)));
    f.command(command::kReadCard);
    QVERIFY(lastText().rfind(std::string(texts::kNoConfigurationOnCard), 0) == 0);

    // A card file that cannot be saved (writes past 1 KB fail, for root too): the error,
    // never the success, and the file as it was.
    const Bytes before = std::get<Bytes>(midi::loadCardFile(card));
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const rlimit small{1024, old.rlim_max};
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    QCOMPARE(lastText(),
             "Unable to save the Virtual Trimbelo's memory card to " + card + ".\nFile too large");
    // The confirmation, then the error: nothing between them.
    QCOMPARE(f.prompter.messages[f.prompter.messages.size() - 2].text,
             std::string(texts::kConfirmWriteCard));
    QVERIFY(std::get<Bytes>(midi::loadCardFile(card)) == before);
}

QTEST_MAIN(VirtualTrimbeloTest)
#include "VirtualTrimbeloTest.moc"
