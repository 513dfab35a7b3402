#include "DataFolders.h"
#include "GuiFixture.h"
#include "common/Texts.h"
#include "device/BoxAccess.h"
#include "device/BoxConnection.h"
#include "device/CardTransfer.h"
#include "device/Clock.h"
#include "device/VirtualBox.h"
#include "document/ConfigurationCodec.h"
#include "document/NameLists.h"
#include "editors/drum/DrumModel.h"
#include "mainwindow/DocumentHistory.h"
#include "mainwindow/MainMenu.h"
#include "shared/UiText.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <vector>

using namespace trimbelo;
using namespace trimbelo::gui;
using trimbelo::testing::GuiFixture;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const ConfigurationDocument& doc) {
    ConfigurationDocument copy = doc;
    return serializeConfiguration(copy);
}

// The virtual box as the transport, noting for each request whether it went out from
// the GUI thread (and, when told where to look, whether a transfer had been said to run).
struct ThreadNotingLine : Transport {
    explicit ThreadNotingLine(VirtualBox& box) : inner(box) {}
    Result send(std::span<const std::uint8_t> message) override {
        if (message.size() > kCommandOffset) {
            const std::lock_guard lock(mutex);
            sent.push_back({message[kCommandOffset], QThread::currentThread() == qApp->thread(),
                            transferring != nullptr && transferring->load()});
        }
        return inner.send(message);
    }
    void setReceiveCallback(ReceiveCallback callback) override {
        inner.setReceiveCallback(std::move(callback));
    }
    void flushReceived() override { inner.flushReceived(); }

    struct Sent {
        std::uint8_t command;
        bool fromGuiThread;
        bool duringTransfer;
    };
    const std::atomic<bool>* transferring = nullptr;
    VirtualBox& inner;
    std::mutex mutex;
    // Written under the mutex. The tests read and clear it without the lock, which holds only
    // while no command is running.
    std::vector<Sent> sent;
};

// The main window against the virtual box, through the Programming menu.
struct CardFixture : GuiFixture {
    // The order of these members matters: each one refers to those above it, so it is built after
    // them and destroyed before them.
    SteadyClock clock;
    VirtualBox vbox{clock};
    ThreadNotingLine line{vbox};
    BoxConnection connection{line, clock};
    // In bytes: 2048 * 8 = 16384 bits, the 16 Kbit card. 8192 picks 64 Kbit, and any other value
    // picks 4 Kbit.
    unsigned formatChoice = 2048;
    bool formatOpenedAt4Kbit = false;

    CardFixture() {
        box = &connection;
        // Answers a dialog without showing it. The state of the 4 Kbit button is read before the
        // click, which would change it. A dialog without these buttons is just accepted.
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

    // Needs at least one recorded message.
    std::string lastText() const { return prompter.messages.back().text; }
    QString cardSize() const { return find<QLabel>("cardSizeText")->text(); }
};

// Makes a record the way the editor does, and gives back the description that belongs to it, so a
// test can tell whether a read describes the socket in the same words.
SocketSlot drumRecord(std::string& description) {
    // The lists the main window loads.
    const NameLists lists = loadNameLists(NameListKind::Percussion, nameListSearchPath());
    const NameList& percussion = lists.current();
    DrumModel model(percussion);
    SocketSlot slot{};
    ConfigurationDocument doc;
    newConfiguration(doc);
    // The model works on this slot from here on: apply() puts the record into it, and so it can be
    // returned as it is.
    model.Load(0, slot, doc);
    // A prompter of its own keeps the model's messages out of those the test counts.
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
    void failedReadKeepsTheDocument_data();
    void failedReadKeepsTheDocument();
    void undoOfAReadGivesTheSavedFile();
    void formatAndProtection();
    void aboutAsksTheBox();
    void aboutWithASilentBoxLeavesTheWindowGoing();
    void aboutClosedBeforeTheAnswerHoldsTheBoxUntilIt();
    void progressIsGoneWhenTheFinalMessageShows_data();
    void progressIsGoneWhenTheFinalMessageShows();
    void onlyTheBlockTransferLeavesTheGuiThread();
    void theBoxAccessIsToldOfTheBlockTransferOnly();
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
    // The read-back is the last the dialog counts.
    QCOMPARE(progress->maximum(), readImageBlocks(3));
    QCOMPARE(progress->labelText(), fillText(texts::kTransferVerifying, {"127", "127"}));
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

    // The read can be taken back, with the name the configuration had before it.
    QCOMPARE(f.window->menu().action(command::kUndo)->text(),
             QString("&Undo Read Configuration from Card"));
    f.command(command::kUndo);
    QCOMPARE(doc.currentFileName, std::string());
    QCOMPARE(doc.socketDescriptions[0].str(), std::string("my own words"));
    QCOMPARE(f.window->windowTitle(), QString("Trimbelo Configuration Builder - [untitled]"));
    f.command(command::kRedo);
    QCOMPARE(doc.currentFileName, std::string("From Memory Card"));
    QCOMPARE(doc.modified, 0u);
    QCOMPARE(QString::fromStdString(doc.socketDescriptions[0].str()),
             QString::fromStdString(drumDescription));
}

void CardCommandsTest::failedReadKeepsTheDocument_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("message");
    for (const bool modified : {false, true}) {
        const char* state = modified ? ", changed" : ", saved";
        QTest::newRow(qPrintable(QString("no configuration") + state))
            << "erased" << modified << ui(texts::kNoConfigurationOnCard);
        QTest::newRow(qPrintable(QString("card removed") + state))
            << "removed" << modified << ui(texts::kCardRemoved);
        QTest::newRow(qPrintable(QString("no card") + state))
            << "out" << modified << ui(texts::kNoCard);
        QTest::newRow(qPrintable(QString("no box") + state))
            << "silent" << modified << ui(texts::kUnableToCommunicate);
    }
}

void CardCommandsTest::failedReadKeepsTheDocument() {
    QFETCH(QString, fault);
    QFETCH(bool, modified);
    QFETCH(QString, message);
    CardFixture f;
    f.start();
    // A 64 Kbit card seen first: the size the gauge is measured against.
    QVERIFY(f.vbox.insertCard(formattedCard(8192)));
    f.prompter.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    f.command(command::kEraseCard);
    QCOMPARE(f.window->currentCardSize(), 8192u);

    // A configuration saved to a file, then (in some rows) changed.
    auto& doc = f.window->document();
    doc.slots[5] = SocketSlot{};
    doc.slots[5][0] = noteListCode(5);
    doc.slots[5][1] = 1;
    QTemporaryDir dir;
    f.chooser.saveAnswer = dir.filePath("open-before.VRZ").toStdString();
    f.command(command::kSaveAs);
    QCOMPARE(doc.modified, 0u);
    if (modified) {
        f.window->changeDocument("Title", [&doc] {
            doc.title.assign("Changed");
            doc.modified = 1;
        });
        f.window->refreshFromDocument();
    }
    const Bytes before = bytesOf(doc);
    const std::string name = doc.currentFileName;
    const QString caption = f.window->windowTitle();
    QCOMPARE(caption.endsWith('*'), modified);

    QVERIFY(f.vbox.insertCard(formattedCard(2048)));
    VirtualBoxFaults faults;
    if (fault == "removed") {
        faults.cardRemovedAtTransfer = 1;
    } else if (fault == "silent") {
        faults.dropEvery = 1;
    } else if (fault == "out") {
        f.vbox.removeCard();
    }
    f.vbox.setFaults(faults);
    // A changed configuration is asked about first; No goes on to the read.
    f.prompter.answers = {MessageAnswer::No};
    f.prompter.messages.clear();
    f.command(command::kReadCard);
    QCOMPARE(QString::fromStdString(f.prompter.messages.front().text),
             modified ? ui(texts::kAskToSave) : message + "\n" + ui(texts::kHelpLine));
    QVERIFY(QString::fromStdString(f.lastText()).startsWith(message));

    QCOMPARE(bytesOf(doc), before);
    QCOMPARE(doc.currentFileName, name);
    QCOMPARE(doc.modified, modified ? 1u : 0u);
    QCOMPARE(f.window->windowTitle(), caption);
    QCOMPARE(f.window->currentCardSize(), 8192u);
    QCOMPARE(f.cardSize(), QString("64 Kbit"));
    // Nothing was read, so there is nothing to undo but the change made before.
    QCOMPARE(f.window->history().count(), std::size_t(modified ? 1 : 0));
}

void CardCommandsTest::undoOfAReadGivesTheSavedFile() {
    CardFixture f;
    f.start();
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);

    auto& doc = f.window->document();
    doc.slots[2] = SocketSlot{};
    doc.slots[2][0] = noteListCode(2);
    doc.slots[2][1] = 1;
    QTemporaryDir dir;
    f.chooser.saveAnswer = dir.filePath("saved.VRZ").toStdString();
    f.command(command::kSaveAs);
    const Bytes saved = bytesOf(doc);
    const QString savedCaption = f.window->windowTitle();
    QVERIFY(!savedCaption.endsWith('*'));

    f.command(command::kReadCard);
    QCOMPARE(doc.currentFileName, std::string("From Memory Card"));
    QVERIFY(bytesOf(doc) != saved);
    f.command(command::kUndo);
    QCOMPARE(bytesOf(doc), saved);
    QCOMPARE(doc.currentFileName, *f.chooser.saveAnswer);
    QCOMPARE(doc.modified, 0u);
    QCOMPARE(f.window->windowTitle(), savedCaption);
    f.command(command::kRedo);
    QCOMPARE(doc.currentFileName, std::string("From Memory Card"));
    QCOMPARE(doc.modified, 0u);
    QVERIFY(!f.window->windowTitle().endsWith('*'));
    // Back at the file once more: Exit asks nothing.
    f.command(command::kUndo);
    f.prompter.messages.clear();
    f.window->close();
    QVERIFY(f.prompter.messages.empty());
    QVERIFY(!f.window->isVisible());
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
    // No answer is scripted, so the question gets its default, Yes. The refused write below shows
    // that the protection did go on.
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
    // The labels are read inside the callback because the dialog belongs to the command and need
    // not outlive the call. The box answers after the dialog is up, hence the wait.
    f.runDialog = [&](QDialog& d) {
        testing::waitForAboutStatus(d);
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

void CardCommandsTest::aboutWithASilentBoxLeavesTheWindowGoing() {
    SteadyClock clock;
    VirtualBox vbox{clock};
    VirtualBoxFaults silent;
    // Dropping every one leaves each request unanswered, though the box still counts it.
    silent.dropEvery = 1;
    vbox.setFaults(silent);
    // Short waits keep the test quick: one send and four repeats at 20 ms each come to about 100
    // ms, still time enough for the event loop to turn before the box is given up.
    ExchangeTiming quick;
    quick.replyWait = std::chrono::milliseconds(20);
    quick.maxResends = 4;
    BoxConnection connection{vbox, clock, quick};
    // Declared after the connection, so the window is gone before the box it uses.
    GuiFixture f;
    f.box = &connection;
    // The starting values are the failing ones, so the test cannot pass if the dialog never runs.
    bool answeredFirst = true;
    bool loopRanFirst = false;
    QString emptyBefore = "unset";
    QString firmware;
    QString size;
    f.runDialog = [&](QDialog& d) {
        auto* about = qobject_cast<AboutDialog*>(&d);
        if (about == nullptr) {
            return int(QDialog::Rejected);
        }
        // Up before the box has answered, with the event loop going meanwhile.
        answeredFirst = about->statusShown();
        emptyBefore = d.findChild<QLabel*>("firmwareText")->text();
        bool ran = false;
        // A timer of zero fires only when the event loop turns, so it shows whether the loop is
        // free while the box is being asked.
        QTimer::singleShot(0, &d, [&] { ran = true; });
        (void)QTest::qWaitFor([&] { return ran || about->statusShown(); }, 5000);
        // The timer must have fired with the answer still outstanding; firing after it would prove
        // nothing.
        loopRanFirst = ran && !about->statusShown();
        testing::waitForAboutStatus(d);
        firmware = d.findChild<QLabel*>("firmwareText")->text();
        size = d.findChild<QLabel*>("cardSizeAboutText")->text();
        return int(QDialog::Accepted);
    };
    f.start();
    f.command(command::kAbout);
    QVERIFY(!answeredFirst);
    QCOMPARE(emptyBefore, QString());
    QVERIFY(loopRanFirst);
    // A dash stands for no answer, unlike the empty text shown while the answer is awaited.
    QCOMPARE(firmware, QString("-"));
    QCOMPARE(size, QString("-"));
    // Every try went out before the fields were filled.
    QCOMPARE(vbox.requestsReceived(), quick.maxResends + 1);
}

void CardCommandsTest::aboutClosedBeforeTheAnswerHoldsTheBoxUntilIt() {
    // Counts how often the box is taken and given back. An empty optional carries no error text,
    // so each begin() succeeds.
    struct CountingAccess : BoxAccess {
        int begins = 0;
        int ends = 0;
        std::optional<std::string> begin() override {
            ++begins;
            return std::nullopt;
        }
        std::optional<std::string> commit() override { return std::nullopt; }
        void end() override { ++ends; }
    };
    CountingAccess access;
    CardFixture f;
    VirtualBoxFaults silent;
    // A box that does not answer keeps the question open well after the dialog has closed.
    silent.dropEvery = 1;
    f.vbox.setFaults(silent);
    f.boxAccess = &access;
    // Closes the dialog at once, without waiting for the status.
    f.runDialog = [](QDialog&) { return int(QDialog::Accepted); };
    f.start();
    f.command(command::kAbout);
    QCOMPARE(access.begins, 1);
    // The dialog is closed but the question still runs, so the box must not be given back yet.
    QCOMPARE(access.ends, 0);
    // Meanwhile no card operation starts on the box the question is using.
    f.command(command::kEraseCard);
    // Still one begin and no message: the erase was turned away before it asked anything.
    QCOMPARE(access.begins, 1);
    QVERIFY(f.prompter.messages.empty());
    // The wait runs the event loop, which the end of the question needs, and allows ten seconds
    // for the repeats to run out.
    QTRY_COMPARE_WITH_TIMEOUT(access.ends, 1, 10000);
    f.vbox.setFaults({});
    f.prompter.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    f.command(command::kEraseCard);
    // With the box given back and answering again, the same command goes through, and each begin
    // has its end.
    QCOMPARE(access.begins, 2);
    QCOMPARE(access.ends, 2);
}

void CardCommandsTest::progressIsGoneWhenTheFinalMessageShows_data() {
    QTest::addColumn<bool>("writeFirst");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("removedAtTransfer");
    QTest::addColumn<QString>("finalText");
    // The phase travels as an int, which a test column takes without the enum being made known to
    // Qt.
    QTest::addColumn<int>("phase");
    const int writing = static_cast<int>(TransferPhase::Writing);
    const int verifying = static_cast<int>(TransferPhase::Verifying);
    // A removal at 0 means that the card stays in. A good write ends in the verifying phase,
    // because its read-back comes last.
    QTest::newRow("write") << false << command::kWriteCard << 0 << ui(texts::kWriteCardDone)
                           << verifying;
    QTest::newRow("read") << true << command::kReadCard << 0 << ui(texts::kReadCardDone)
                          << static_cast<int>(TransferPhase::Reading);
    QTest::newRow("failed write") << false << command::kWriteCard << 40 << ui(texts::kCardRemoved)
                                  << writing;
    // The transfers are counted on from the writing into the read-back, so 128 + 40 = 168 falls in
    // the verifying phase, where 40 alone falls in the writing.
    QTest::newRow("failed read-back")
        << false << command::kWriteCard << 128 + 40 << ui(texts::kCardRemoved) << verifying;
}

void CardCommandsTest::progressIsGoneWhenTheFinalMessageShows() {
    QFETCH(bool, writeFirst);
    QFETCH(int, number);
    QFETCH(int, removedAtTransfer);
    QFETCH(QString, finalText);
    QFETCH(int, phase);
    CardFixture f;
    f.start();
    // The read needs a configuration on the card. This write comes before the fault is set, so the
    // fault strikes only the command under test.
    if (writeFirst) {
        f.prompter.answers = {MessageAnswer::Yes};
        f.command(command::kWriteCard);
    }
    VirtualBoxFaults faults;
    faults.cardRemovedAtTransfer = removedAtTransfer;
    f.vbox.setFaults(faults);
    struct Seen {
        // Visible by default, so the check below fails if there was no message or no progress
        // dialog.
        bool visible = true;
        QString text;
        int value = -1;
        int maximum = -1;
    };
    Seen atLast;
    // Runs at each message and overwrites what it saw before, so the state at the final message is
    // what remains. Looking after the command would be too late to tell which of the two came
    // first.
    f.prompter.hook = [&](const Message&) {
        auto* progress = f.window->findChild<QProgressDialog*>("cardProgress");
        atLast = progress == nullptr ? Seen{}
                                     : Seen{progress->isVisible(), progress->labelText(),
                                            progress->value(), progress->maximum()};
    };
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(number);
    QVERIFY(QString::fromStdString(f.lastText()).startsWith(finalText));
    QVERIFY(!atLast.visible);
    // The label has to agree with the bar's own numbers and name the phase the transfer ended in.
    QCOMPARE(atLast.text,
             fillText(transferProgressPattern(static_cast<TransferPhase>(phase)),
                      {QString::number(atLast.value), QString::number(atLast.maximum)}));
    QVERIFY(atLast.maximum > 0);
    if (removedAtTransfer == 0) {
        // A finished transfer fills the bar; one cut short must stop below its maximum, as the
        // other branch checks.
        QCOMPARE(atLast.value, atLast.maximum);
    } else {
        QVERIFY(atLast.value < atLast.maximum);
    }
}

void CardCommandsTest::onlyTheBlockTransferLeavesTheGuiThread() {
    CardFixture f;
    f.start();
    bool messagesOnGuiThread = true;
    f.prompter.hook = [&](const Message&) {
        // Joined with the earlier result, so one message from another thread is enough to fail the
        // test.
        messagesOnGuiThread = messagesOnGuiThread && QThread::currentThread() == qApp->thread();
    };
    // The write comes first because the read needs its configuration.
    for (const int number : {command::kWriteCard, command::kReadCard}) {
        f.line.sent.clear();
        f.prompter.answers = {MessageAnswer::Yes};
        f.command(number);
        // A command that failed early might have sent no blocks, and the loop below would then
        // show little.
        QVERIFY(f.lastText().find("successfully") != std::string::npos);
        QVERIFY(!f.line.sent.empty());
        for (const auto& sent : f.line.sent) {
            // The status query that opens it and the select that ends a write are the
            // GUI thread's; the blocks (and a write's read-back) go from the worker.
            const bool block = sent.command == kCommandWrite || sent.command == kCommandRead;
            // Checks both ways: a block sent from the GUI thread fails, and so does any other
            // request sent from the worker.
            QCOMPARE(sent.fromGuiThread, !block);
        }
    }
    QVERIFY(messagesOnGuiThread);
}

// PortsBoxAccess asks PipeWire for short cycles between the two: never while a question waits.
void CardCommandsTest::theBoxAccessIsToldOfTheBlockTransferOnly() {
    struct TransferAccess : BoxAccess {
        std::atomic<bool> transferring{false};
        int transfers = 0;
        std::optional<std::string> begin() override { return std::nullopt; }
        std::optional<std::string> commit() override { return std::nullopt; }
        void end() override {}
        void transferStarts() override {
            ++transfers;
            transferring = true;
        }
        void transferEnds() override { transferring = false; }
    };
    TransferAccess access;
    CardFixture f;
    f.line.transferring = &access.transferring;
    f.boxAccess = &access;
    f.start();
    bool shownDuringTransfer = false;
    f.prompter.hook = [&](const Message&) {
        shownDuringTransfer = shownDuringTransfer || access.transferring.load();
    };
    for (const int number : {command::kWriteCard, command::kReadCard}) {
        f.line.sent.clear();
        f.prompter.answers = {MessageAnswer::Yes};
        f.command(number);
        QVERIFY(f.lastText().find("successfully") != std::string::npos);
        QVERIFY(!access.transferring);
        QVERIFY(!f.line.sent.empty());
        for (const auto& sent : f.line.sent) {
            const bool block = sent.command == kCommandWrite || sent.command == kCommandRead;
            QCOMPARE(sent.duringTransfer, block);
        }
    }
    QVERIFY(!shownDuringTransfer);
    QVERIFY(access.transfers >= 2);
}

void CardCommandsTest::minimisedDuringAnOperationClosesDevicesAfterIt() {
    CardFixture f;
    f.start();
    // -1 tells a hook that never ran from one that saw no close.
    int closesDuring = -1;
    f.prompter.hook = [&](const Message& m) {
        // The success message comes while the operation still runs.
        if (m.icon == MessageIcon::Information) {
            f.window->setWindowState(Qt::WindowMinimized);
            // Delivers the window's change of state now, inside the operation, so a close that did
            // not wait for the end would be counted here.
            QApplication::processEvents();
            closesDuring = f.ports.closes;
        }
    };
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    QCOMPARE(closesDuring, 0);
    // The close comes once the operation is over and may need the event loop, so it is waited for.
    QTRY_COMPARE(f.ports.closes, 1);
    QVERIFY(!f.window->devicesOpen());
}

QTEST_MAIN(CardCommandsTest)
#include "CardCommandsTest.moc"
