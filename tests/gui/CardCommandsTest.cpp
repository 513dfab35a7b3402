#include "DataFolders.h"
#include "GuiFixture.h"
#include "common/Texts.h"
#include "device/BoxConnection.h"
#include "device/CardTransfer.h"
#include "device/Clock.h"
#include "device/VirtualBox.h"
#include "document/NameLists.h"
#include "editors/drum/DrumModel.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using trimbelo::testing::GuiFixture;

namespace {

// The main window against the virtual box, through the Programming menu.
struct CardFixture : GuiFixture {
    SteadyClock clock;
    VirtualBox vbox{clock};
    BoxConnection connection{vbox, clock};
    unsigned formatChoice = 2048;
    bool formatOpenedAt4Kbit = false;

    CardFixture() {
        box = &connection;
        runDialog = [this](QDialog& d) {
            auto* at4 = d.findChild<QRadioButton*>("format4Kbit");
            formatOpenedAt4Kbit = at4 != nullptr && at4->isChecked();
            const char* name = formatChoice == 8192   ? "format64Kbit"
                               : formatChoice == 2048 ? "format16Kbit"
                                                      : "format4Kbit";
            if (auto* choice = d.findChild<QRadioButton*>(name)) {
                choice->click();
            }
            return int(QDialog::Accepted);
        };
    }

    std::string lastText() const { return prompter.messages.back().text; }
    QString cardSize() const { return find<QLabel>("cardSizeText")->text(); }
};

SocketSlot drumRecord(std::string& description) {
    // The lists the main window loads.
    const NameLists lists = loadNameLists(NameListKind::Percussion, nameListSearchPath());
    const NameList& percussion = lists.current();
    DrumModel model(percussion);
    SocketSlot slot{};
    ConfigurationDocument doc;
    newConfiguration(doc);
    model.Load(0, slot, doc);
    testing::RecordingPrompter quiet;
    model.apply(quiet);
    DescriptionText text;
    model.Describe(text);
    description = text.str();
    return slot;
}

} // namespace

class CardCommandsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeThenReadRoundTrip();
    void eraseThenReadFindsNoConfiguration();
    void formatAndProtection();
    void aboutAsksTheBox();
    void minimisedDuringAnOperationClosesDevicesAfterIt();
};

void CardCommandsTest::writeThenReadRoundTrip() {
    CardFixture f;
    f.start();
    auto& doc = f.window->document();
    std::string drumDescription;
    doc.slots[0] = drumRecord(drumDescription);
    doc.socketDescriptions[0].assign("my own words");
    const auto written = doc.slots;

    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    QCOMPARE(f.prompter.messages.front().defaultButton, MessageAnswer::No);
    QCOMPARE(f.lastText(),
             std::string("The configuration has been successfully written to the Trimbelo "
                         "memory card."));
    auto* progress = f.window->findChild<QProgressDialog*>("cardProgress");
    QVERIFY(progress != nullptr);
    QCOMPARE(progress->maximum(), writeImageBlocks(3));
    QVERIFY(!progress->isVisible());

    // Unchanged, so the read asks nothing first.
    f.command(command::kReadCard);
    QCOMPARE(f.lastText(), std::string("Configuration has been successfully read from the "
                                       "Trimbelo memory card."));
    QCOMPARE(doc.title.str(), std::string("Trimbelo Configuration."));
    QCOMPARE(doc.currentFileName, std::string("From Memory Card"));
    QCOMPARE(doc.modified, 0u);
    QVERIFY(doc.slots == written);
    QCOMPARE(QString::fromStdString(doc.socketDescriptions[0].str()),
             QString::fromStdString(drumDescription));
    QCOMPARE(f.window->windowTitle(),
             QString("Trimbelo Configuration Builder - [From Memory Card]"));
    QCOMPARE(f.functionList()->currentText(), QString("Drum Configuration"));
    QCOMPARE(f.cardSize(), QString("16 Kbit"));
}

void CardCommandsTest::eraseThenReadFindsNoConfiguration() {
    CardFixture f;
    f.start();
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    const std::size_t before = f.prompter.messages.size();
    f.prompter.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    f.command(command::kEraseCard);
    QCOMPARE(f.prompter.messages.size(), before + 2); // two questions, no success message

    auto& doc = f.window->document();
    doc.slots[5] = SocketSlot{};
    doc.slots[5][0] = noteListCode(5);
    doc.slots[5][1] = 1;
    doc.modified = 1;
    doc.currentFileName = "/tmp/open-before.VRZ";
    // Changed: it asks first; No goes on and the read leaves a new, untitled configuration.
    f.prompter.answers = {MessageAnswer::No};
    f.command(command::kReadCard);
    QCOMPARE(f.prompter.messages[before + 2].text, std::string(texts::kAskToSave));
    QCOMPARE(f.lastText(),
             std::string("Could not find Configuration 1 on the Trimbelo memory card.\nFor "
                         "further information, see the Help file."));
    QCOMPARE(f.prompter.messages.back().buttons, MessageButtons::OkHelp);
    QCOMPARE(doc.slots[5][0], 0);
    QCOMPARE(doc.modified, 0u);
    QCOMPARE(doc.currentFileName, std::string());
    QCOMPARE(f.window->windowTitle(), QString("Trimbelo Configuration Builder - [untitled]"));
}

void CardCommandsTest::formatAndProtection() {
    CardFixture f;
    f.start();
    // Format: two information steps, the FORMAT dialog, the question, the result.
    f.prompter.answers = {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Yes};
    f.command(command::kFormatCard);
    QVERIFY(f.formatOpenedAt4Kbit);
    QCOMPARE(f.lastText(), std::string("The Trimbelo memory card has been formatted."));
    QCOMPARE(f.prompter.messages.back().icon, MessageIcon::None);

    // Write protection on (its question defaults to Yes), then writing is refused.
    f.prompter.answers = {};
    f.command(command::kWriteProtect);
    QCOMPARE(f.lastText(), std::string("Do you wish to apply write protection to this card?"));
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    QVERIFY(f.lastText().starts_with("The Trimbelo memory card is write protected."));
    // Copy protection of a write-protected card is refused.
    f.command(command::kCopyProtect);
    QVERIFY(f.lastText().starts_with("The Trimbelo memory card is write protected."));
    // Off again, and the card takes a configuration.
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteProtect);
    QCOMPARE(f.lastText(),
             std::string("Do you wish to remove the write protection from this card?"));
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    QVERIFY(f.lastText().starts_with("The configuration has been successfully written"));

    // A 64 Kbit card: the size label follows the card an operation saw.
    QVERIFY(f.vbox.insertCard(formattedCard(8192)));
    f.prompter.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    f.command(command::kEraseCard);
    QCOMPARE(f.cardSize(), QString("64 Kbit"));
    QCOMPARE(f.window->currentCardSize(), 8192u);
}

void CardCommandsTest::aboutAsksTheBox() {
    CardFixture f;
    QString firmware;
    QString size;
    f.runDialog = [&](QDialog& d) {
        firmware = d.findChild<QLabel*>("firmwareText")->text();
        size = d.findChild<QLabel*>("cardSizeAboutText")->text();
        return int(QDialog::Accepted);
    };
    f.start();
    f.command(command::kAbout);
    QCOMPARE(firmware, QString("2.1"));
    QCOMPARE(size, QString("16 Kbit"));
    QVERIFY(f.prompter.messages.empty());
}

void CardCommandsTest::minimisedDuringAnOperationClosesDevicesAfterIt() {
    CardFixture f;
    f.start();
    int closesDuring = -1;
    f.prompter.hook = [&](const Message& m) {
        // The success message comes while the operation still runs.
        if (m.icon == MessageIcon::Information) {
            f.window->setWindowState(Qt::WindowMinimized);
            QApplication::processEvents();
            closesDuring = f.ports.closes;
        }
    };
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    QCOMPARE(closesDuring, 0);
    QTRY_COMPARE(f.ports.closes, 1);
    QVERIFY(!f.window->devicesOpen());
}

QTEST_MAIN(CardCommandsTest)
#include "CardCommandsTest.moc"
