#include "RecordingPrompter.h"
#include "SampleConfiguration.h"

#include "FakeClock.h"
#include "common/Texts.h"
#include "device/BoxConnection.h"
#include "device/CardLayout.h"
#include "device/CardOperations.h"
#include "device/VirtualBox.h"
#include "history/DocumentSnapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>

namespace trimbelo {
namespace {

using namespace testing;
using testing::RecordingPrompter;

// The text as it is shown when the help line is added below it. Some errors, such as a
// configuration too large for the card, are compared without it.
std::string withHelp(std::string_view text) {
    return std::string(text) + "\n" + std::string(texts::kHelpLine);
}

// Answers the choice of format without a dialog. An empty answer stands for a cancelled choice,
// and shown tells whether the operation got as far as asking.
class FixedFormat : public FormatChooser {
public:
    std::optional<CardFormat> answer = CardFormat::Kbit4;
    int shown = 0;
    std::optional<CardFormat> chooseFormat() override {
        ++shown;
        return answer;
    }
};

// The members refer to one another in the order of their declaration: the clock serves the box,
// the box the connection, and the connection and the prompter the operations. Changing that order
// would hand out references to objects not yet built.
class CardOperationsTest : public ::testing::Test {
protected:
    explicit CardOperationsTest(std::size_t cardSize = kCardSize16Kbit) : vbox(clock, cardSize) {}

    FakeClock clock;
    VirtualBox vbox;
    BoxConnection box{vbox, clock};
    RecordingPrompter prompter;
    CardOperations ops{box, prompter};

    // Changes a copy of the card and inserts it again, so the rest of the memory stays as it was.
    // The whole byte is replaced: a bit left out of the argument is cleared.
    void setProtection(std::uint8_t bits) {
        Bytes card = vbox.cardMemory();
        card[kProtectionAddress] = bits;
        vbox.insertCard(card);
    }
    // The two information messages before the format's confirmation, then Yes.
    void formatAnswers() {
        // Replaces whatever is still queued, while yes() adds to the end of the queue.
        prompter.answers = {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Yes};
    }
    void yes(int n = 1) {
        for (int i = 0; i < n; ++i) {
            prompter.answers.push_back(MessageAnswer::Yes);
        }
    }
    // Needs at least one message, and the reference is good until the next message arrives or the
    // list is cleared.
    const Message& last() const { return prompter.messages.back(); }
};

TEST_F(CardOperationsTest, WriteAndReadBackTheConfiguration) {
    ConfigurationDocument doc = sampleConfiguration();
    yes();
    ASSERT_EQ(ops.writeConfigurationToCard(doc), Result::Success);
    ASSERT_EQ(prompter.messages.size(), 2u);
    // Points into the list, so it must not be used after the clear further down.
    const Message& ask = prompter.messages[0];
    EXPECT_EQ(ask.text, texts::kConfirmWriteCard);
    EXPECT_EQ(ask.buttons, MessageButtons::YesNo);
    EXPECT_EQ(ask.defaultButton, MessageAnswer::No);
    EXPECT_EQ(ask.icon, MessageIcon::Question);
    EXPECT_EQ(last().text, texts::kWriteCardDone);
    EXPECT_EQ(last().icon, MessageIcon::Information);
    EXPECT_EQ(last().caption, texts::kAppTitle);
    // Byte 16 is the first one after the card header. F0 there starts a program map, while FF
    // means that the card has no configuration.
    EXPECT_EQ(vbox.cardMemory()[16], 0xF0);
    EXPECT_EQ(vbox.lastSelectedConfiguration(), 0);

    ConfigurationDocument back;
    int described = 0;
    prompter.messages.clear();
    ASSERT_EQ(ops.readConfigurationFromCard(back, [&](ConfigurationDocument&) { ++described; }),
              Result::Success);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(texts::kReadCardDone)});
    EXPECT_EQ(back.slots, doc.slots);
    EXPECT_EQ(back.userSequenceBlocks, doc.userSequenceBlocks);
    EXPECT_EQ(back.programMapBlock, doc.programMapBlock);
    EXPECT_EQ(back.programMap, doc.programMap);
    EXPECT_EQ(back.title.str(), texts::kReadCardTitle);
    EXPECT_EQ(back.description.str(), texts::kReadCardDescription);
    EXPECT_EQ(back.currentFileName, texts::kFromMemoryCard);
    // A configuration fresh from the card does not count as changed, although reading gave it a
    // title and a description.
    EXPECT_EQ(back.modified, 0u);
    // The callback runs once for one successful read.
    EXPECT_EQ(described, 1);
}

TEST_F(CardOperationsTest, ProgramMapThatLeftSettingsOutIsWarnedAbout) {
    ConfigurationDocument doc = sampleConfiguration();
    doc.additionalData.fill(0);
    doc.additionalData[0] = 0xF0;
    // F0, 179 data bytes and F7 make a message of 181 bytes. With all the rows marked as used as
    // well, the program map block cannot hold everything.
    for (std::size_t i = 1; i < 180; ++i) {
        doc.additionalData[i] = 0x01;
    }
    doc.additionalData[180] = 0xF7;
    for (auto& row : doc.programMap) {
        row.used = 1;
    }
    yes();
    ASSERT_EQ(ops.writeConfigurationToCard(doc), Result::Success);
    // The question, the warning and the closing message: leaving settings out is reported, but the
    // write still goes through.
    ASSERT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(prompter.messages[1].text, texts::kProgramMapTooLarge);
    EXPECT_EQ(prompter.messages[1].icon, MessageIcon::Warning);
    EXPECT_EQ(last().text, texts::kWriteCardDone);
}

TEST_F(CardOperationsTest, TransfersRunWhereTheRunnerSaysWithProgress) {
    int runs = 0;
    // Runs the transfer on a second thread and waits for it. The join makes r and the recorded
    // steps visible to the test without a lock, although the progress callback is called from the
    // worker.
    ops.setTransferRunner([&](const std::function<Result()>& transfer) {
        ++runs;
        Result r{};
        std::thread worker([&] { r = transfer(); });
        worker.join();
        return r;
    });
    using Step = std::tuple<TransferPhase, int, int>;
    std::vector<Step> steps;
    ops.setProgress([&](TransferPhase p, int n, int m) { steps.emplace_back(p, n, m); });
    ConfigurationDocument doc = sampleConfiguration();
    yes();
    ASSERT_EQ(ops.writeConfigurationToCard(doc), Result::Success);
    // The written blocks, then the read-back counted on its own.
    ASSERT_EQ(steps.size(), 128u + 127u);
    EXPECT_EQ(steps[127], Step(TransferPhase::Writing, 128, 128));
    EXPECT_EQ(steps[128], Step(TransferPhase::Verifying, 1, 127));
    EXPECT_EQ(steps.back(), Step(TransferPhase::Verifying, 127, 127));
    steps.clear();
    ConfigurationDocument back;
    ASSERT_EQ(ops.readConfigurationFromCard(back), Result::Success);
    EXPECT_EQ(steps.back(), Step(TransferPhase::Reading, 127, 127));
    // One run per operation: writing and the read-back after it belong to the same transfer.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(back.slots, doc.slots);
}

TEST_F(CardOperationsTest, DeclinedWriteSendsNothing) {
    ConfigurationDocument doc = sampleConfiguration();
    EXPECT_EQ(ops.writeConfigurationToCard(doc), Result::Failed); // default No
    // The question comes before the status query, so a declined write does not reach the box at
    // all.
    EXPECT_EQ(vbox.requestsReceived(), 0);
}

TEST_F(CardOperationsTest, CardStatesStopEveryOperationButFormat) {
    struct Case {
        const char* name;
        std::function<void(VirtualBox&)> set;
        std::string text;
        MessageIcon icon;
    };
    const std::vector<Case> cases = {
        {"no card", [](VirtualBox& b) { b.removeCard(); }, withHelp(texts::kNoCard),
         MessageIcon::Error},
        {"reading", [](VirtualBox& b) { b.setCardCondition(CardCondition::Reading); },
         std::string(texts::kStillReadingCard), MessageIcon::Error},
        {"not formatted", [](VirtualBox& b) { b.insertCard(Bytes(2048, 0xFF)); },
         withHelp(texts::kCardNotFormatted), MessageIcon::Error},
        {"unreadable", [](VirtualBox& b) { b.setCardCondition(CardCondition::Unreadable); },
         withHelp(texts::kUnableToReadCard), MessageIcon::Error},
    };
    for (const auto& c : cases) {
        // The case before may have removed the card or changed its condition, so each one starts
        // with a formatted, ready card.
        vbox.insertCard(formattedCard(kCardSize16Kbit));
        vbox.setCardCondition(CardCondition::Ready);
        c.set(vbox);
        prompter.messages.clear();
        EXPECT_EQ(ops.eraseCard(), Result::Failed) << c.name;
        // One message and no question: unlike a write, an erase checks the card before it asks for
        // confirmation.
        ASSERT_EQ(prompter.messages.size(), 1u) << c.name;
        EXPECT_EQ(last().text, c.text) << c.name;
        EXPECT_EQ(last().buttons, MessageButtons::OkHelp) << c.name;
        EXPECT_EQ(vbox.cardMemory()[16], 0xFF) << c.name;
    }
}

TEST_F(CardOperationsTest, NoReplyIsUnableToCommunicate) {
    VirtualBoxFaults f;
    // Loses each reply, so the connection runs out of tries.
    f.dropEvery = 1;
    vbox.setFaults(f);
    EXPECT_EQ(ops.toggleWriteProtect(), Result::Failed);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{withHelp(texts::kUnableToCommunicate)});
}

TEST_F(CardOperationsTest, WrongIdentificationIsUnableToCommunicate) {
    VirtualBoxFaults f;
    f.wrongIdEvery = 1;
    vbox.setFaults(f);
    ConfigurationDocument doc;
    EXPECT_EQ(ops.readConfigurationFromCard(doc), Result::Failed);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{withHelp(texts::kUnableToCommunicate)});
}

TEST_F(CardOperationsTest, CopyProtectionIsReportedBeforeWriteProtection) {
    // With both bits set one message has to win, and it is the one about copy protection. The
    // second half, with the write bit alone, shows that the other message exists too.
    setProtection(kWriteProtectBit | kCopyProtectBit);
    ConfigurationDocument doc = sampleConfiguration();
    // A write asks first and looks at the card afterwards, so each attempt needs its own Yes even
    // though it is refused.
    yes();
    EXPECT_EQ(ops.writeConfigurationToCard(doc), Result::Failed);
    EXPECT_EQ(last().text, withHelp(texts::kCardCopyProtected));
    setProtection(kWriteProtectBit);
    yes();
    EXPECT_EQ(ops.writeConfigurationToCard(doc), Result::Failed);
    EXPECT_EQ(last().text, withHelp(texts::kCardWriteProtected));
    EXPECT_EQ(vbox.cardMemory()[16], 0xFF);
}

TEST_F(CardOperationsTest, ReadIgnoresWriteProtectionButNotCopyProtection) {
    ConfigurationDocument doc = sampleConfiguration();
    yes();
    ASSERT_EQ(ops.writeConfigurationToCard(doc), Result::Success);
    setProtection(kWriteProtectBit);
    ConfigurationDocument back;
    EXPECT_EQ(ops.readConfigurationFromCard(back), Result::Success);
    setProtection(kCopyProtectBit);
    const ConfigurationDocument readBefore = back;
    EXPECT_EQ(ops.readConfigurationFromCard(back), Result::Failed);
    EXPECT_EQ(last().text, withHelp(texts::kCardCopyProtected));
    // Refused: what was read before stays, with its name.
    EXPECT_TRUE(sameContent(back, readBefore));
    EXPECT_EQ(back.currentFileName, readBefore.currentFileName);
}

class SmallCardTest : public CardOperationsTest {
protected:
    SmallCardTest() : CardOperationsTest(kCardSize4Kbit) {}
};

TEST_F(SmallCardTest, TooLargeForTheCardWritesNothing) {
    ConfigurationDocument doc = sampleConfiguration();
    for (int s = 0; s < 4; ++s) {
        // Four records of 202 bytes make 808, more than the whole card of 512.
        doc.slots[static_cast<std::size_t>(s)] = recordOf(static_cast<std::uint8_t>(0x20 + s), 200);
    }
    const Bytes before = vbox.cardMemory();
    yes();
    EXPECT_EQ(ops.writeConfigurationToCard(doc), Result::Failed);
    EXPECT_EQ(last().text, texts::kConfigurationTooLarge); // plain error: no help line
    EXPECT_EQ(last().buttons, MessageButtons::OkHelp);
    EXPECT_EQ(last().icon, MessageIcon::Error);
    EXPECT_EQ(vbox.cardMemory(), before);
    EXPECT_EQ(vbox.requestsReceived(), 1); // the status query only
}

TEST_F(CardOperationsTest, CardRemovedOnTheLastBlockLeavesNoConfiguration) {
    VirtualBoxFaults f;
    f.cardRemovedAtTransfer = writeImageBlocks(kSizeCode16Kbit);
    vbox.setFaults(f);
    ConfigurationDocument doc = sampleConfiguration();
    yes();
    EXPECT_EQ(ops.writeConfigurationToCard(doc), Result::Failed);
    EXPECT_EQ(last().text, withHelp(texts::kCardRemoved));
    EXPECT_EQ(vbox.cardMemory()[16], 0xFF);

    vbox.insertCard();
    ConfigurationDocument back = sampleConfiguration();
    back.currentFileName = "/music/evening.VRZ";
    back.modified = 1;
    const ConfigurationDocument before = back;
    EXPECT_EQ(ops.readConfigurationFromCard(back), Result::Failed);
    EXPECT_EQ(last().text, withHelp(texts::kNoConfigurationOnCard));
    // The configuration in the program is left as it was, name and changes too.
    EXPECT_TRUE(sameContent(back, before));
    EXPECT_EQ(back.currentFileName, before.currentFileName);
    EXPECT_EQ(back.modified, 1u);
    EXPECT_EQ(ops.currentCardSize(), kCardSize16Kbit);
}

TEST_F(CardOperationsTest, TransferFaultsGiveTheirMessages) {
    struct Case {
        const char* name;
        VirtualBoxFaults faults;
        bool write;
        std::string_view text;
        const char* help; // the entry its Help button opens
    };
    VirtualBoxFaults stops;
    stops.cardStopsAtTransfer = 3;
    VirtualBoxFaults removed;
    removed.cardRemovedAtTransfer = 2;
    VirtualBoxFaults count;
    count.wrongCountEvery = 4;
    const std::vector<Case> cases = {
        {"write, card stops", stops, true, texts::kCardStoppedResponding,
         "card-messages.html#card-stopped"},
        {"read, card stops", stops, false, texts::kCardStoppedResponding,
         "card-messages.html#card-stopped"},
        {"read, card removed", removed, false, texts::kCardRemoved,
         "card-messages.html#card-removed"},
        {"read, wrong count", count, false, texts::kUnableToReadConfiguration,
         "card-messages.html#read-failed"},
    };
    for (const auto& c : cases) {
        vbox.insertCard(formattedCard(kCardSize16Kbit));
        vbox.setFaults(c.faults);
        ConfigurationDocument doc = sampleConfiguration();
        Result r{};
        if (c.write) {
            yes();
            r = ops.writeConfigurationToCard(doc);
        } else {
            r = ops.readConfigurationFromCard(doc);
        }
        EXPECT_EQ(r, Result::Failed) << c.name;
        EXPECT_EQ(last().text, withHelp(c.text)) << c.name;
        EXPECT_EQ(last().helpTopic, c.help) << c.name;
    }
}

TEST_F(CardOperationsTest, ReadWithUnsupportedBlockWarnsAndGoesOn) {
    Bytes card = formattedCard(kCardSize16Kbit);
    // A program map, the unsupported block 2C, a record for slot 1 with the data byte 07, and the
    // end block.
    const std::vector<std::uint8_t> image{0xF0, 0x01, 0x00, 0x2C, 0x01, 0x00,
                                          0x21, 0x01, 0x07, 0xFF, 0x00};
    std::copy(image.begin(), image.end(), card.begin() + 16);
    vbox.insertCard(card);
    ConfigurationDocument doc;
    // Success although a block was left out: parsing reports unsupported blocks as a result of its
    // own, and the operation turns that into a warning and goes on.
    EXPECT_EQ(ops.readConfigurationFromCard(doc), Result::Success);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text, withHelp(texts::kUnsupportedOnCard));
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(prompter.messages[1].text, texts::kReadCardDone);
    EXPECT_EQ(doc.slots[1][2], 0x07);
}

TEST_F(CardOperationsTest, ReadOfACorruptConfigurationKeepsTheDocument) {
    Bytes card = formattedCard(kCardSize16Kbit);
    const std::vector<std::uint8_t> image{0xF0, 0x01, 0x00, 0x21, 0x01, 0x07, 0x01, 0x00};
    std::copy(image.begin(), image.end(), card.begin() + 16);
    vbox.insertCard(card);
    ConfigurationDocument doc = sampleConfiguration();
    EXPECT_EQ(ops.readConfigurationFromCard(doc), Result::Failed);
    EXPECT_EQ(last().text, withHelp(texts::kConfigurationCorrupt));
    // Not even the blocks taken before the fault reach the document.
    EXPECT_TRUE(sameContent(doc, sampleConfiguration()));
}

TEST_F(CardOperationsTest, FormatAnUnformattedProtectedCard) {
    Bytes card(kCardSize64Kbit, 0xA5);
    // Both bits are set to show that formatting is not stopped by protection, as writing is.
    card[kProtectionAddress] = kWriteProtectBit | kCopyProtectBit;
    vbox.insertCard(card);
    FixedFormat chooser;
    chooser.answer = CardFormat::Kbit64;
    formatAnswers();
    ASSERT_EQ(ops.formatCard(chooser), Result::Success);
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{std::string(texts::kRemoveCardForFormat),
                                                          std::string(texts::kInsertCardForFormat),
                                                          std::string(texts::kConfirmFormat),
                                                          std::string(texts::kCardFormatted)}));
    EXPECT_EQ(prompter.messages[2].defaultButton, MessageAnswer::No);
    EXPECT_EQ(last().icon, MessageIcon::None);
    EXPECT_EQ(last().buttons, MessageButtons::Ok);
    const Bytes after = vbox.cardMemory();
    const Bytes header(after.begin(), after.begin() + 16);
    // Of the 16 header bytes three are set and the rest are zero, so nothing of the A5 filling is
    // left there.
    Bytes expected(16, 0);
    expected[0] = 0x01;
    expected[1] = 0x0E;
    expected[2] = 0x45;
    EXPECT_EQ(header, expected);
    EXPECT_EQ(after[16], 0xFF);
    // Formatting writes the header and the FF at byte 16; the old bytes behind them stay,
    // unreachable for a read that stops at the FF.
    EXPECT_EQ(after[17], 0xA5);
    EXPECT_EQ(vbox.lastSelectedConfiguration(), 0);
    EXPECT_EQ(ops.currentCardSize(), kCardSize64Kbit); // from the unformatted card's size byte
}

TEST_F(CardOperationsTest, FormatAnUnreadableCardMakesItReady) {
    vbox.setCardCondition(CardCondition::Unreadable);
    FixedFormat chooser;
    chooser.answer = CardFormat::Kbit16;
    formatAnswers();
    ASSERT_EQ(ops.formatCard(chooser), Result::Success);
    EXPECT_EQ(last().text, texts::kCardFormatted);
    // A new status query shows that the box itself now reports the card as ready, not just that
    // the format returned Success.
    StatusRecord status;
    EXPECT_EQ(ops.checkCardStatus(status), Result::Success);
    EXPECT_EQ(status.cardState, kCardStateReady);
}

TEST_F(CardOperationsTest, FormatSelectsFifteenWithTheCardOutAndStopsWhereItMust) {
    FixedFormat chooser;
    // A cancelled choice: the two messages about removing and inserting the card have been shown,
    // but no confirmation follows.
    chooser.answer.reset();
    EXPECT_EQ(ops.formatCard(chooser), Result::Failed);
    EXPECT_EQ(chooser.shown, 1);
    // Configuration 15 is already selected by then, before the user has chosen anything.
    EXPECT_EQ(vbox.lastSelectedConfiguration(), 15);
    EXPECT_EQ(prompter.messages.size(), 2u);

    chooser.answer = CardFormat::Kbit4;
    prompter.messages.clear();
    EXPECT_EQ(ops.formatCard(chooser), Result::Failed); // the confirmation's default No
    // The chosen 4 Kbit format was declined, so the size byte still names the old size.
    EXPECT_EQ(vbox.cardMemory()[2], kSizeByte16Kbit);

    vbox.setCardCondition(CardCondition::Reading);
    prompter.messages.clear();
    EXPECT_EQ(ops.formatCard(chooser), Result::Failed);
    EXPECT_EQ(last().text, texts::kStillReadingCard);
    vbox.setCardCondition(CardCondition::Ready);
    vbox.removeCard();
    EXPECT_EQ(ops.formatCard(chooser), Result::Failed);
    EXPECT_EQ(last().text, withHelp(texts::kNoCard));
    // One cancelled and one declined choice. The runs with a card still being read and with no
    // card stop before the chooser.
    EXPECT_EQ(chooser.shown, 2);
}

TEST_F(CardOperationsTest, FormatThatCannotWriteReturnsTheProtocolCode) {
    VirtualBoxFaults f;
    f.cardStopsAtTransfer = 1;
    vbox.setFaults(f);
    FixedFormat chooser;
    formatAnswers();
    // Other operations return Failed once they have shown their message; this one passes on the
    // code from the transfer.
    EXPECT_EQ(ops.formatCard(chooser), Result::ReplyDeviceError);
    EXPECT_EQ(last().text, withHelp(texts::kUnableToFormat));
}

TEST_F(CardOperationsTest, EraseAsksTwiceAndShowsNothingAfter) {
    ConfigurationDocument doc = sampleConfiguration();
    yes();
    ASSERT_EQ(ops.writeConfigurationToCard(doc), Result::Success);
    const Bytes written = vbox.cardMemory();

    prompter.messages.clear();
    // The first question is accepted and the second declined, which must leave the card as it was.
    prompter.answers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_EQ(ops.eraseCard(), Result::Failed);
    EXPECT_EQ(vbox.cardMemory(), written);

    prompter.messages.clear();
    yes(2);
    EXPECT_EQ(ops.eraseCard(), Result::Success);
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{std::string(texts::kConfirmErase),
                                                          std::string(texts::kConfirmEraseAgain)}));
    Bytes expected = written;
    // Erasing changes one byte. The old image behind it remains, but a read finds the FF first and
    // reports no configuration.
    expected[16] = 0xFF;
    EXPECT_EQ(vbox.cardMemory(), expected);
}

TEST_F(CardOperationsTest, WriteProtectKeepsCopyProtection) {
    // The bit for the other protection is set beforehand, because a toggle has to change its own
    // bit and keep the rest of the byte.
    setProtection(kCopyProtectBit);
    yes();
    EXPECT_EQ(ops.toggleWriteProtect(), Result::Success);
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(last().text, texts::kApplyWriteProtection);
    // The question follows from the present state: applying protection offers Yes as the default,
    // removing it offers No.
    EXPECT_EQ(last().defaultButton, MessageAnswer::Yes);
    EXPECT_EQ(vbox.cardMemory()[kProtectionAddress], kWriteProtectBit | kCopyProtectBit);

    yes();
    EXPECT_EQ(ops.toggleWriteProtect(), Result::Success);
    EXPECT_EQ(last().text, texts::kRemoveWriteProtection);
    EXPECT_EQ(last().defaultButton, MessageAnswer::No);
    EXPECT_EQ(vbox.cardMemory()[kProtectionAddress], kCopyProtectBit);
}

TEST_F(CardOperationsTest, CopyProtectOfAWriteProtectedCardIsRefused) {
    setProtection(kWriteProtectBit);
    // No answer was queued and one message appeared, so the refusal comes before any question.
    EXPECT_EQ(ops.toggleCopyProtect(), Result::Failed);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{withHelp(texts::kCardWriteProtected)});

    setProtection(0);
    prompter.messages.clear();
    yes();
    EXPECT_EQ(ops.toggleCopyProtect(), Result::Success);
    EXPECT_EQ(last().text, texts::kApplyCopyProtection);
    EXPECT_EQ(vbox.cardMemory()[kProtectionAddress], kCopyProtectBit);
    // The queue is empty again, so the default declines, and the protection is still there for the
    // next call to remove.
    EXPECT_EQ(ops.toggleCopyProtect(), Result::Failed); // remove: default No
    EXPECT_EQ(last().text, texts::kRemoveCopyProtection);
    yes();
    EXPECT_EQ(ops.toggleCopyProtect(), Result::Success);
    EXPECT_EQ(vbox.cardMemory()[kProtectionAddress], 0);
}

class BigCardTest : public CardOperationsTest {
protected:
    BigCardTest() : CardOperationsTest(kCardSize64Kbit) {}
};

TEST_F(BigCardTest, CardSizeFollowsTheReadyCardSeen) {
    // No card has been looked at yet, so this is the starting value and not the 64 Kbit card in
    // the box.
    EXPECT_EQ(ops.currentCardSize(), kCardSize16Kbit);
    prompter.answers = {MessageAnswer::No};
    EXPECT_EQ(ops.toggleWriteProtect(), Result::Failed); // declined, size already taken
    EXPECT_EQ(ops.currentCardSize(), kCardSize64Kbit);
}

// Late and duplicate replies together: every write and read still lands where it belongs.
TEST_F(BigCardTest, LateAndDuplicateRepliesStillGiveTheExactImage) {
    // 7, 5 and 11 share no factor, so the late, doubled and lost replies meet in changing
    // combinations instead of repeating one pattern.
    VirtualBoxFaults f;
    f.lateEvery = 7;
    f.duplicateEvery = 5;
    f.dropEvery = 11;
    vbox.setFaults(f);
    ConfigurationDocument doc = sampleConfiguration();
    for (std::size_t s = 0; s < 8; ++s) {
        // Eight records of 202 bytes make 1616. The third argument differs for each slot, from 0
        // to 217, to help a block written to the wrong place show up.
        doc.slots[s] =
            recordOf(static_cast<std::uint8_t>(0x20 + s), 200, static_cast<std::uint8_t>(s * 31));
    }
    yes();
    ASSERT_EQ(ops.writeConfigurationToCard(doc), Result::Success);
    // Zeroed at the start, because the comparison below also covers the bytes behind the image.
    std::vector<std::uint8_t> image(kImageBufferSize, 0);
    ASSERT_EQ(buildImage(kSizeCode64Kbit, image, doc), Result::Success);
    const Bytes card = vbox.cardMemory();
    // Compares everything after the header up to the end of the card, not just the length of the
    // image.
    EXPECT_TRUE(std::equal(card.begin() + 16, card.end(), image.begin()));

    ConfigurationDocument back;
    ASSERT_EQ(ops.readConfigurationFromCard(back), Result::Success);
    EXPECT_EQ(back.slots, doc.slots);
    EXPECT_EQ(back.userSequenceBlocks, doc.userSequenceBlocks);
    EXPECT_EQ(back.programMapBlock, doc.programMapBlock);
    // Shows that the faults really took place: without a discarded reply the test would prove no
    // more than an undisturbed transfer.
    EXPECT_GT(box.discardedReplies(), 0);
}

} // namespace
} // namespace trimbelo
