// Verify after writing, card backup and restore, with the virtual box.
#include "RecordingPrompter.h"
#include "SampleConfiguration.h"

#include "FakeClock.h"
#include "common/Format.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "device/BoxConnection.h"
#include "device/CardBackup.h"
#include "device/CardLayout.h"
#include "device/CardOperations.h"
#include "device/VirtualBox.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace trimbelo {
namespace {

namespace fs = std::filesystem;
using testing::RecordingPrompter;

// Expected form of an error message: the text, a line feed and the help line. The question and
// success texts below are compared bare, so wrapping one of those would fail its test.
std::string withHelp(std::string_view text) {
    return std::string(text) + "\n" + std::string(texts::kHelpLine);
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

class SafeCardWorkTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing::makeScratchFolder("trimbelo-backup"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A card holding the sample configuration, and that card's memory.
    Bytes writtenCard() {
        // Writes through ops, which needs the Yes answer, then clears the messages so that a test
        // sees just its own. The check is an EXPECT because ASSERT cannot be used in a function
        // that returns a value.
        ConfigurationDocument doc = testing::sampleConfiguration();
        prompter.answers = {MessageAnswer::Yes};
        EXPECT_EQ(ops.writeConfigurationToCard(doc), Result::Success);
        prompter.messages.clear();
        return vbox.cardMemory();
    }
    void setProtection(std::uint8_t bits) {
        // Patches one byte in a copy of the memory and inserts the copy as the card, without going
        // through ops, so the rest of the card stays as it was.
        Bytes card = vbox.cardMemory();
        card[kProtectionAddress] = bits;
        vbox.insertCard(card);
    }
    // Needs at least one recorded message, since back() on an empty vector is undefined.
    const std::string& lastText() const { return prompter.messages.back().text; }

    fs::path dir;
    FakeClock clock;
    VirtualBox vbox{clock, kCardSize16Kbit};
    BoxConnection box{vbox, clock};
    RecordingPrompter prompter;
    CardOperations ops{box, prompter};
};

TEST_F(SafeCardWorkTest, VerifyNamesTheFirstByteTheCardHoldsWrong) {
    VirtualBoxFaults faulty;
    faulty.wrongByteAt = 300;
    vbox.setFaults(faulty);
    ConfigurationDocument doc = testing::sampleConfiguration();
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_EQ(ops.writeConfigurationToCard(doc), Result::Failed);
    EXPECT_EQ(lastText(), withHelp("The Trimbelo memory card does not hold what was written "
                                   "(first difference at address 300, 0x012C). The card may be "
                                   "faulty."));
    EXPECT_EQ(prompter.messages.back().icon, MessageIcon::Error);
    // Left as it is: nothing selected, nothing written again.
    EXPECT_EQ(vbox.lastSelectedConfiguration(), -1);
    EXPECT_EQ(vbox.requestsReceived(), 1 + 128 + 127);
}

TEST_F(SafeCardWorkTest, WithoutVerifyTheWriteIsTrustedAndTheCardNotRead) {
    VirtualBoxFaults faulty;
    faulty.wrongByteAt = 300;
    vbox.setFaults(faulty);
    // Verifying is on by default, as the test above relies on it without asking. With the same
    // wrong byte the result turns to Success, because nothing compares the card.
    ops.setVerifyAfterWriting(false);
    ConfigurationDocument doc = testing::sampleConfiguration();
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_EQ(ops.writeConfigurationToCard(doc), Result::Success);
    EXPECT_EQ(vbox.requestsReceived(), 1 + 128 + 1);
}

// A write whose replies had to be taken carefully (another program may have written in step
// with it: their replies are alike) trusts only a read-back, verify or not.
TEST_F(SafeCardWorkTest, ACarefulWriteReadsTheCardBackEvenWithoutVerify) {
    VirtualBoxFaults faulty;
    faulty.duplicateEvery = 40; // the fast run sees a repeat and is not trusted
    faulty.wrongByteAt = 300;
    vbox.setFaults(faulty);
    ops.setVerifyAfterWriting(false);
    ConfigurationDocument doc = testing::sampleConfiguration();
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_EQ(ops.writeConfigurationToCard(doc), Result::Failed);
    EXPECT_EQ(lastText(), withHelp(formatText(texts::kCardDoesNotHoldWritten, 300, 300)));
}

TEST_F(SafeCardWorkTest, ACardRemovedDuringTheReadBackIsReported) {
    VirtualBoxFaults removed;
    // The write takes 128 requests, so a removal ten transfers beyond that falls into the
    // read-back and not into the write.
    removed.cardRemovedAtTransfer = 128 + 10;
    vbox.setFaults(removed);
    ConfigurationDocument doc = testing::sampleConfiguration();
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_EQ(ops.writeConfigurationToCard(doc), Result::Failed);
    EXPECT_EQ(lastText(), withHelp(texts::kCardRemoved));
    EXPECT_EQ(vbox.lastSelectedConfiguration(), -1);
}

TEST_F(SafeCardWorkTest, BackupThenRestoreGivesTheCardBackByteForByte) {
    const Bytes card = writtenCard();
    const fs::path file = dir / "card.tcb";
    ASSERT_EQ(ops.backupCard(file), Result::Success);
    EXPECT_EQ(lastText(), texts::kBackupDone);
    EXPECT_EQ(decodeCardBackup(encodeCardBackup(card)).card, card);

    // A freshly formatted card wipes the old content, so the bytes compared below can only have
    // come from the file.
    ASSERT_TRUE(vbox.insertCard(formattedCard(kCardSize16Kbit)));
    prompter.answers = {MessageAnswer::Yes};
    ASSERT_EQ(ops.restoreCard(file), Result::Success);
    // The question is the last message but one, because the restore adds its closing message after
    // the answer.
    const Message& ask = prompter.messages[prompter.messages.size() - 2];
    EXPECT_EQ(ask.text, texts::kConfirmRestore);
    EXPECT_EQ(ask.defaultButton, MessageAnswer::No);
    EXPECT_EQ(lastText(), texts::kRestoreDone);
    EXPECT_EQ(vbox.cardMemory(), card);
    EXPECT_EQ(vbox.lastSelectedConfiguration(), 0);
}

TEST_F(SafeCardWorkTest, RestoreLeavesTheCardsOwnHeaderAndVerifies) {
    Bytes card = writtenCard();
    const fs::path file = dir / "card.tcb";
    card[kProtectionAddress] = kCopyProtectBit; // as if the card had been protected
    writeFile(file, encodeCardBackup(card));
    setProtection(0);
    const Bytes before = vbox.cardMemory();
    const Bytes header(before.begin(), before.begin() + 16);
    VirtualBoxFaults faulty;
    faulty.wrongByteAt = 2000;
    vbox.setFaults(faulty);
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_EQ(ops.restoreCard(file), Result::Failed);
    EXPECT_EQ(lastText(), withHelp(formatText(texts::kCardDoesNotHoldWritten, 2000, 2000)));
    const Bytes now = vbox.cardMemory();
    EXPECT_EQ(Bytes(now.begin(), now.begin() + 16), header);
}

TEST_F(SafeCardWorkTest, BackupRefusesACopyProtectedCard) {
    writtenCard();
    setProtection(kCopyProtectBit);
    const fs::path file = dir / "card.tcb";
    EXPECT_EQ(ops.backupCard(file), Result::Failed);
    EXPECT_EQ(lastText(), withHelp(texts::kCardCopyProtected));
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SafeCardWorkTest, BackupOfAWriteProtectedCardIsAllowed) {
    writtenCard();
    setProtection(kWriteProtectBit);
    EXPECT_EQ(ops.backupCard(dir / "card.tcb"), Result::Success);
}

TEST_F(SafeCardWorkTest, RestoreRefusalsSayWhyAndWriteNothing) {
    const Bytes card = writtenCard();
    const Bytes good = encodeCardBackup(card);
    Bytes damaged = good;
    // XOR with FF flips all eight bits, so the byte differs whatever it held.
    damaged[500] ^= 0xFF;
    const Bytes truncated(good.begin(), good.begin() + 1000);
    Bytes config(300, 0x20);
    const Bytes small = encodeCardBackup(formattedCard(kCardSize4Kbit));

    struct Case {
        const char* name;
        Bytes file;
        std::uint8_t protection;
        std::string message;
        int requests; // the status query, or nothing when the file is refused first
    };
    // A bad file is refused before the box is asked, hence 0 requests. Protection and card size
    // are known only after the status query, hence 1.
    const Case cases[] = {
        {"damaged", damaged, 0, withHelp(texts::kBackupDamaged), 0},
        {"truncated", truncated, 0, withHelp(texts::kBackupTruncated), 0},
        {"foreign", config, 0, withHelp(texts::kBackupNotABackup), 0},
        {"write protected", good, kWriteProtectBit, withHelp(texts::kCardWriteProtected), 1},
        {"copy protected", good, kCopyProtectBit, withHelp(texts::kCardCopyProtected), 1},
        {"other size", small, 0,
         withHelp(
             formatText(texts::kBackupWrongSize, std::string("4 Kbit"), std::string("16 Kbit"))),
         1},
    };
    for (const Case& c : cases) {
        vbox.insertCard(card);
        setProtection(c.protection);
        const fs::path file = dir / (std::string(c.name) + ".tcb");
        writeFile(file, c.file);
        // The counter runs on over all cases, so only the difference belongs to this one.
        const int before = vbox.requestsReceived();
        prompter.answers = {MessageAnswer::Yes};
        EXPECT_EQ(ops.restoreCard(file), Result::Failed) << c.name;
        EXPECT_EQ(lastText(), c.message) << c.name;
        EXPECT_EQ(vbox.requestsReceived() - before, c.requests) << c.name;
        // Apart from the protection byte set by the test itself, the card must still hold what it
        // held before the refusal.
        Bytes expected = card;
        expected[kProtectionAddress] = c.protection;
        EXPECT_EQ(vbox.cardMemory(), expected) << c.name;
    }
}

TEST_F(SafeCardWorkTest, RestoreDeclinedOrFromAMissingFileSendsNothing) {
    const fs::path file = dir / "card.tcb";
    writeFile(file, encodeCardBackup(writtenCard()));
    const int before = vbox.requestsReceived();
    prompter.answers = {MessageAnswer::No};
    EXPECT_EQ(ops.restoreCard(file), Result::Failed);
    EXPECT_EQ(ops.restoreCard(dir / "missing.tcb"), Result::Failed);
    // rfind with position 0 tests for a prefix: formatting with an empty string leaves the fixed
    // start of the text, and whatever detail follows is ignored.
    EXPECT_EQ(lastText().rfind(formatText(texts::kUnableToOpenBackup, std::string()), 0), 0u);
    EXPECT_EQ(vbox.requestsReceived(), before);
}

// The protocol has no check sum: a nibble that comes back wrong is seen only by a second
// reading. A card that answers every 7th read a nibble wrong is read right; one that
// answers every read wrong (each time elsewhere) makes the operation fail, naming where.
TEST_F(SafeCardWorkTest, BackupsAndCarefulReadsReadTwiceAndSeeANibbleComeBackWrong) {
    const Bytes card = writtenCard();
    const ConfigurationDocument sample = testing::sampleConfiguration();
    struct Case {
        const char* name;
        bool backup;
        int corruptEvery;
        Result result;
        std::string message;
    };
    const Case cases[] = {
        {"backup, every 7th read wrong", true, 7, Result::Success, std::string(texts::kBackupDone)},
        {"backup, every read wrong", true, 1, Result::ReadsDiffer,
         withHelp(formatText(texts::kReadsDifferOnBackup, 0, 0))},
        {"careful read, every 7th read wrong", false, 7, Result::Success,
         std::string(texts::kReadCardDone)},
        {"careful read, every read wrong", false, 1, Result::ReadsDiffer,
         withHelp(formatText(texts::kReadsDifferOnRead, static_cast<int>(kImageAddress),
                             static_cast<int>(kImageAddress)))},
    };
    ops.setCarefulReading(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualBoxFaults corrupting;
        corrupting.corruptReplyEvery = c.corruptEvery;
        corrupting.corruption = ReplyCorruption::Nibble;
        vbox.setFaults(corrupting);
        const fs::path file = dir / (std::string(c.name) + ".tcb");
        ConfigurationDocument doc;
        doc.title.assign("Before the read"); // what a failed read must leave
        const Result r = c.backup ? ops.backupCard(file) : ops.readConfigurationFromCard(doc);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(lastText(), c.message);
        if (c.backup) {
            ASSERT_EQ(fs::exists(file), c.result == Result::Success);
            if (c.result == Result::Success) {
                EXPECT_EQ(decodeCardBackup(readRegularFile(file).bytes).card, card);
            }
        } else if (c.result == Result::Success) {
            EXPECT_TRUE(doc.slots == sample.slots);
            EXPECT_TRUE(doc.programMapBlock == sample.programMapBlock);
        } else {
            EXPECT_EQ(doc.title.str(), "Before the read");
        }
    }
}

TEST_F(SafeCardWorkTest, ABackupThatCannotBeSavedSaysSo) {
    writtenCard();
    EXPECT_EQ(ops.backupCard(dir / "no-such-folder" / "card.tcb"), Result::Failed);
    EXPECT_EQ(lastText().rfind(formatText(texts::kUnableToSaveBackup, std::string()), 0), 0u);
}

} // namespace
} // namespace trimbelo
