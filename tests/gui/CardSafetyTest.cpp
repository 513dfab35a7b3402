#include "GuiFixture.h"
#include "common/Format.h"
#include "common/Texts.h"
#include "device/BoxConnection.h"
#include "device/CardTransfer.h"
#include "device/Clock.h"
#include "device/FindDialogue.h"
#include "device/VirtualBox.h"
#include "mainwindow/FoundBoxPorts.h"
#include "settings/SettingNames.h"
#include "shared/UiText.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using trimbelo::testing::GuiFixture;

namespace {

// Each box gets the same firmware 2.1 and a ready 16 Kbit card, so results differ only in their
// port names and the offer's wording can be compared literally.
FoundBox foundBox(const char* in, const char* out) {
    FoundBox b{in, out, {}};
    b.status.firmwareMajor = 2;
    b.status.firmwareMinor = 1;
    b.status.cardState = kCardStateReady;
    b.status.sizeCode = kSizeCode16Kbit;
    return b;
}

// The search answers from a fixed result, telling its progress on the worker as the real
// one does; the choice made is noted.
struct FakeFoundBoxPorts : FoundBoxPorts {
    // Filled in by the test before it issues the command. search() returns a copy, so the test can
    // still build its expected texts from this one.
    FindResult result;
    // Empty until useBox() runs. A test that searches twice must reset it in between, or the first
    // choice would pass for the second.
    std::optional<FoundBox> used;
    bool usedVirtual = false;
    bool searchedOffGuiThread = false;

    FindResult search(const FindProgress& progress) override {
        // The application object lives on the GUI thread, so a different current thread proves
        // that the search was moved to a worker.
        searchedOffGuiThread = QThread::currentThread() != qApp->thread();
        // Positions are told from 1: two outputs give (1, 2, first) and then (2, 2, second). With
        // no outputs tried, no progress is told.
        for (std::size_t i = 0; i < result.outputsTried.size(); ++i) {
            progress(static_cast<int>(i) + 1, static_cast<int>(result.outputsTried.size()),
                     result.outputsTried[i]);
        }
        return result;
    }
    bool useBox(const FoundBox& box) override {
        used = box;
        return true;
    }
    bool useVirtualBox() override {
        usedVirtual = true;
        return true;
    }
};

struct SafetyFixture : GuiFixture {
    // Members are constructed in the order of declaration, so the clock must come before the box,
    // and both before the connection that is built from them.
    SteadyClock clock;
    VirtualBox vbox{clock};
    BoxConnection connection{vbox, clock};
    FakeFoundBoxPorts finder;
    QTemporaryDir scratch;
    std::string backupPath;
    QString chosenBoxText; // what the list of boxes is answered with

    SafetyFixture() {
        box = &connection;
        boxFinder = &finder;
        backupPath = (scratch.path() + QStringLiteral("/card.tcb")).toStdString();
        // The flag is ignored, so backup and restore are given the same path and a test can
        // restore the file it has just written.
        chooseBackupFile = [this](bool) { return std::optional(backupPath); };
        // Answers the list of boxes without showing it. Any other dialog, or the list while
        // chosenBoxText is empty, counts as cancelled.
        runDialog = [this](QDialog& d) {
            auto* list = qobject_cast<QInputDialog*>(&d);
            if (list == nullptr || chosenBoxText.isEmpty()) {
                return int(QDialog::Rejected);
            }
            // The entry is picked by its text, so chosenBoxText has to match the list's wording
            // exactly.
            list->setTextValue(chosenBoxText);
            return int(QDialog::Accepted);
        };
    }
    std::string lastText() const { return prompter.messages.back().text; }
};

} // namespace

class CardSafetyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuEntries();
    void verifyAfterWritingIsStoredAndObeyed();
    void carefulReadingIsStoredAndObeyed();
    void backUpThenRestoreThroughTheMenus();
    void findOfferingOneBox();
    void findChoosingAmongSeveral();
    void findWithNoneOffersTheVirtualBox();
};

void CardSafetyTest::menuEntries() {
    SafetyFixture f;
    f.start();
    auto* programming = f.find<QMenu>("menuProgramming");
    auto* setup = f.find<QMenu>("menuSetup");
    QVERIFY(programming->actions().contains(f.find<QAction>("actionBackUpCard")));
    QVERIFY(programming->actions().contains(f.find<QAction>("actionRestoreCard")));
    QVERIFY(setup->actions().contains(f.find<QAction>("actionFindBox")));
    auto* verify = f.find<QAction>("actionVerifyAfterWriting");
    QVERIFY(setup->actions().contains(verify));
    QVERIFY(verify->isCheckable());
    QVERIFY(verify->isChecked());
    // The device popups keep their places before the Setup menu's first separator.
    QCOMPARE(setup->actions().value(0)->menu(), f.find<QMenu>("menuInput"));
}

void CardSafetyTest::verifyAfterWritingIsStoredAndObeyed() {
    SafetyFixture f;
    VirtualBoxFaults faulty;
    faulty.wrongByteAt = 40;
    f.vbox.setFaults(faulty);
    f.start();
    f.command(command::kVerifyAfterWriting);
    QCOMPARE(f.settings.readNumber(settings::kVerifyAfterWriting), std::optional<std::uint32_t>(0));
    QVERIFY(!f.find<QAction>("actionVerifyAfterWriting")->isChecked());
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    QCOMPARE(f.lastText(), std::string(texts::kWriteCardDone));

    f.command(command::kVerifyAfterWriting);
    QCOMPARE(f.settings.readNumber(settings::kVerifyAfterWriting), std::optional<std::uint32_t>(1));
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    QCOMPARE(f.lastText(), formatText(texts::kCardDoesNotHoldWritten, 40, 40) + "\n" +
                               std::string(texts::kHelpLine));

    // A new window takes the stored choice.
    SafetyFixture g;
    g.settings.writeNumber(settings::kVerifyAfterWriting, 0);
    g.start();
    QVERIFY(!g.find<QAction>("actionVerifyAfterWriting")->isChecked());
}

void CardSafetyTest::carefulReadingIsStoredAndObeyed() {
    SafetyFixture f;
    f.start();
    auto* careful = f.find<QAction>("actionCarefulReading");
    QVERIFY(f.find<QMenu>("menuSetup")->actions().contains(careful));
    QVERIFY(careful->isCheckable());
    QVERIFY(!careful->isChecked());
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    const Bytes card = f.vbox.cardMemory();
    // A card whose bytes come back a nibble wrong now and then: only a careful read sees it.
    VirtualBoxFaults corrupting;
    corrupting.corruptReplyEvery = 5;
    corrupting.corruption = ReplyCorruption::Nibble;
    f.vbox.setFaults(corrupting);
    f.command(command::kCarefulReading);
    QVERIFY(careful->isChecked());
    QCOMPARE(f.settings.readNumber(settings::kCarefulReading), std::optional<std::uint32_t>(1));
    auto& doc = f.window->document();
    const auto written = doc.slots;
    const auto writtenMap = doc.programMapBlock;
    const int before = f.vbox.requestsReceived();
    f.command(command::kReadCard);
    QCOMPARE(f.lastText(), std::string(texts::kReadCardDone));
    QVERIFY(f.vbox.requestsReceived() - before > 2 * readImageBlocks(kSizeCode16Kbit));
    QVERIFY(doc.slots == written);
    QVERIFY(doc.programMapBlock == writtenMap);
    QVERIFY(f.vbox.cardMemory() == card);

    f.command(command::kCarefulReading);
    QCOMPARE(f.settings.readNumber(settings::kCarefulReading), std::optional<std::uint32_t>(0));

    // A new window takes the stored choice.
    SafetyFixture g;
    g.settings.writeNumber(settings::kCarefulReading, 1);
    g.start();
    QVERIFY(g.find<QAction>("actionCarefulReading")->isChecked());
}

void CardSafetyTest::backUpThenRestoreThroughTheMenus() {
    SafetyFixture f;
    f.start();
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kWriteCard);
    // A copy taken now, as the card in the box is replaced further down.
    const Bytes card = f.vbox.cardMemory();
    f.command(command::kBackUpCard);
    QCOMPARE(f.lastText(), std::string(texts::kBackupDone));
    QVERIFY(QFile::exists(QString::fromStdString(f.backupPath)));

    // Without this exchange the last comparison would hold even if restoring wrote nothing.
    QVERIFY(f.vbox.insertCard(formattedCard(kCardSize16Kbit)));
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kRestoreCard);
    QCOMPARE(f.lastText(), std::string(texts::kRestoreDone));
    QVERIFY(f.vbox.cardMemory() == card);
}

void CardSafetyTest::findOfferingOneBox() {
    SafetyFixture f;
    f.finder.result = {{foundBox("Box:in", "Box:out")}, {"Synth:out", "Box:out"}};
    QString lastProgress;
    // The command returns only after the offer has been answered, so the progress label is read
    // from within the prompter, while the progress dialog can still be found.
    f.prompter.hook = [&](const Message&) {
        if (auto* p = f.find<QProgressDialog>("findProgress")) {
            lastProgress = p->labelText();
        }
    };
    f.start();
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kFindBox);
    QVERIFY(f.finder.searchedOffGuiThread);
    QCOMPARE(lastProgress, QStringLiteral("Asking Box:out (2 of 2)..."));
    QCOMPARE(f.prompter.messages.back().text,
             std::string("A Trimbelo answered (firmware 2.1, memory card 16 Kbit):\ninput "
                         "Box:in\noutput Box:out\nUse it for communication?"));
    QVERIFY(f.finder.used.has_value());
    QCOMPARE(f.finder.used->output, std::string("Box:out"));

    f.finder.used.reset();
    f.prompter.answers = {MessageAnswer::No};
    f.command(command::kFindBox);
    QVERIFY(!f.finder.used.has_value());
}

void CardSafetyTest::findChoosingAmongSeveral() {
    SafetyFixture f;
    f.finder.result = {{foundBox("A:in", "A:out"), foundBox("B:in", "B:out")}, {"A:out", "B:out"}};
    // The second box is chosen, so that simply taking the first entry would fail the test.
    f.chosenBoxText = fromUtf8(foundBoxEntry(f.finder.result.boxes[1]));
    f.start();
    // No prompter answer is queued, since with several boxes the choice is made in the list run by
    // runDialog.
    f.command(command::kFindBox);
    QVERIFY(f.finder.used.has_value());
    QCOMPARE(f.finder.used->input, std::string("B:in"));

    f.finder.used.reset();
    f.chosenBoxText.clear(); // the list cancelled
    f.command(command::kFindBox);
    QVERIFY(!f.finder.used.has_value());
}

void CardSafetyTest::findWithNoneOffersTheVirtualBox() {
    SafetyFixture f;
    f.finder.result = {{}, {"Synth:out"}};
    f.start();
    f.prompter.answers = {MessageAnswer::Yes};
    f.command(command::kFindBox);
    // Yes to this message must lead to useVirtualBox() alone, with useBox() left uncalled.
    QCOMPARE(f.prompter.messages.back().text, noBoxText(f.finder.result, true));
    QVERIFY(f.finder.usedVirtual);
    QVERIFY(!f.finder.used.has_value());
}

QTEST_MAIN(CardSafetyTest)
#include "CardSafetyTest.moc"
