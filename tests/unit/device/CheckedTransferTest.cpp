#include "RecordingPrompter.h"
#include "SampleConfiguration.h"

#include "FakeClock.h"
#include "common/Texts.h"
#include "device/BoxConnection.h"
#include "device/CardImage.h"
#include "device/CardOperations.h"
#include "device/VirtualBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace trimbelo {
namespace {

using namespace std::chrono_literals;
using testing::RecordingPrompter;

constexpr int kWriteRequests =
    1 + 32 + 31 + 1; // status, the 4 Kbit card's blocks, read-back, select
constexpr int kReadRequests = 1 + 31;
// On a line that stages (the JACK client's), every block request but the first of its
// run goes out with the reply before it: the written blocks, then the read-back.
constexpr int kWriteStaged = 31 + 30;
constexpr int kReadStaged = 30;

enum class Outcome {
    OnePass, // clean at once: the blocks go once
    Exact,   // exact, with more requests: resends, or a careful repeat of an unmatched run
    Message, // fails with the message
};

struct OperationCase {
    std::string name;
    VirtualBoxFaults faults;
    int otherEvery = 0;         // another program asks the status after every n-th block
    bool removedAtLast = false; // the card goes at the last block
    Outcome outcome = Outcome::OnePass;
    std::string_view writeText{};
    std::string_view readText{};
    bool stagingLine = false; // set by the table
};

// GoogleTest finds this by argument lookup and prints the case name instead of the bytes of the
// struct.
void PrintTo(const OperationCase& c, std::ostream* os) {
    *os << c.name;
}

// A failed operation shows its text and the help line as one message, so the expected text is
// joined the same way.
std::string withHelp(std::string_view text) {
    return std::string(text) + "\n" + std::string(texts::kHelpLine);
}

VirtualBoxFaults duplicates(int every) {
    VirtualBoxFaults f;
    f.duplicateEvery = every;
    return f;
}

VirtualBoxFaults lateEvery(int every, std::chrono::milliseconds delay) {
    VirtualBoxFaults f;
    f.lateEvery = every;
    f.lateDelay = delay;
    return f;
}

VirtualBoxFaults dropEvery(int every) {
    VirtualBoxFaults f;
    f.dropEvery = every;
    return f;
}

// The card a write without faults leaves.
Bytes cleanlyWritten(const ConfigurationDocument& source) {
    FakeClock clock;
    VirtualBox vbox(clock, kCardSize4Kbit);
    BoxConnection box(vbox, clock);
    RecordingPrompter prompter;
    prompter.answers = {MessageAnswer::Yes};
    CardOperations ops(box, prompter);
    // The operation works on a copy, so the caller's sample stays as it was for the later
    // comparison.
    ConfigurationDocument doc = source;
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_EQ(ops.writeConfigurationToCard(doc), Result::Success);
    return vbox.cardMemory();
}

class CheckedTransferTest : public ::testing::TestWithParam<OperationCase> {
protected:
    // Declaration order matters: the box needs the clock, the connection needs both, and the
    // operations need the connection and the prompter.
    FakeClock clock;
    VirtualBox vbox{clock, kCardSize4Kbit};
    BoxConnection box{vbox, clock};
    RecordingPrompter prompter;
    CardOperations ops{box, prompter};
    ConfigurationDocument sample = testing::sampleConfiguration();
    std::atomic<int> blocks{0};

    // The case's faults, with the card going at block last.
    void setFaults(int last) {
        vbox.setStagingLine(GetParam().stagingLine);
        VirtualBoxFaults f = GetParam().faults;
        if (GetParam().removedAtLast) {
            f.cardRemovedAtTransfer = last;
        }
        vbox.setFaults(f);
        const int every = GetParam().otherEvery;
        if (every > 0) {
            vbox.setMonitor(
                [this, every](VirtualBox::Direction d, std::span<const std::uint8_t> m) {
                    const bool transfer =
                        m.size() > kCommandOffset &&
                        (m[kCommandOffset] == kCommandRead || m[kCommandOffset] == kCommandWrite);
                    if (d == VirtualBox::Direction::Request && transfer && ++blocks % every == 0) {
                        vbox.send(encodeStatusRequest());
                    }
                });
        }
    }
    bool saidSuccess() const {
        const auto said = prompter.texts();
        return std::any_of(said.begin(), said.end(), [](const std::string& t) {
            return t == texts::kWriteCardDone || t == texts::kReadCardDone;
        });
    }
};

TEST_P(CheckedTransferTest, WriteIsExactOrFailsWithItsMessage) {
    const OperationCase& c = GetParam();
    const Bytes expected = cleanlyWritten(sample);
    setFaults(32);
    ConfigurationDocument doc = sample;
    prompter.answers = {MessageAnswer::Yes};
    const Result r = ops.writeConfigurationToCard(doc);
    if (c.outcome == Outcome::Message) {
        EXPECT_TRUE(isFailure(r));
        EXPECT_FALSE(saidSuccess());
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.messages.back().text, withHelp(c.writeText));
        EXPECT_EQ(prompter.messages.back().icon, MessageIcon::Error);
        return;
    }
    ASSERT_EQ(r, Result::Success) << ::testing::PrintToString(prompter.texts());
    EXPECT_EQ(prompter.messages.back().text, texts::kWriteCardDone);
    EXPECT_EQ(vbox.cardMemory(), expected);
    if (c.outcome == Outcome::OnePass) {
        EXPECT_EQ(vbox.requestsReceived(), kWriteRequests);
        EXPECT_EQ(vbox.stagedSent(), c.stagingLine ? kWriteStaged : 0);
    } else {
        EXPECT_GT(vbox.requestsReceived(), kWriteRequests);
    }
}

TEST_P(CheckedTransferTest, ReadIsExactOrFailsWithItsMessage) {
    const OperationCase& c = GetParam();
    ASSERT_TRUE(vbox.insertCard(cleanlyWritten(sample)));
    setFaults(31);
    // The document open before the read, with a name and unsaved changes.
    ConfigurationDocument doc;
    newConfiguration(doc);
    doc.slots[5] = testing::recordOf(0x25, 3);
    doc.title.assign("Mine");
    doc.currentFileName = "/somewhere/mine.VRZ";
    doc.modified = 1;
    const ConfigurationDocument before = doc;
    const Result r = ops.readConfigurationFromCard(doc);
    if (c.outcome == Outcome::Message) {
        EXPECT_TRUE(isFailure(r));
        EXPECT_FALSE(saidSuccess());
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.messages.back().text, withHelp(c.readText));
        if (c.readText == texts::kReadRepliesUnmatched) {
            EXPECT_EQ(r, Result::RepliesUnmatched);
            EXPECT_EQ(doc.slots, before.slots);
            EXPECT_EQ(doc.programMapBlock, before.programMapBlock);
            EXPECT_EQ(doc.title.str(), "Mine");
            EXPECT_EQ(doc.currentFileName, before.currentFileName);
            EXPECT_EQ(doc.modified, 1u);
        }
        return;
    }
    ASSERT_EQ(r, Result::Success) << ::testing::PrintToString(prompter.texts());
    EXPECT_EQ(doc.slots, sample.slots);
    EXPECT_EQ(doc.userSequenceBlocks, sample.userSequenceBlocks);
    EXPECT_EQ(doc.programMapBlock, sample.programMapBlock);
    EXPECT_EQ(doc.currentFileName, texts::kFromMemoryCard);
    if (c.outcome == Outcome::OnePass) {
        EXPECT_EQ(vbox.requestsReceived(), kReadRequests);
        EXPECT_EQ(vbox.stagedSent(), c.stagingLine ? kReadStaged : 0);
    } else {
        EXPECT_GT(vbox.requestsReceived(), kReadRequests);
    }
}

std::vector<OperationCase> operationCases(bool stagingLine) {
    std::vector<OperationCase> cases{
        {"NoFaults", {}, 0, false, Outcome::OnePass},
        {"EveryReplyTwice", duplicates(1), 0, false, Outcome::Exact},
        {"EverySeventhReplyTwice", duplicates(7), 0, false, Outcome::Exact},
        {"EveryThirdReplyLate", lateEvery(3, 700ms), 0, false, Outcome::Exact},
        {"EveryThirdReplyVeryLate", lateEvery(3, 3000ms), 0, false, Outcome::Exact},
        {"EveryFifthReplyLost", dropEvery(5), 0, false, Outcome::Exact},
        {"AnotherProgramAsks",
         {},
         4,
         false,
         Outcome::Message,
         texts::kWriteRepliesUnmatched,
         texts::kReadRepliesUnmatched},
        {"CardRemovedAtTheLastBlockBehindRepeats", duplicates(1), 0, true, Outcome::Message,
         texts::kCardRemoved, texts::kCardRemoved}};
    for (OperationCase& c : cases) {
        c.stagingLine = stagingLine;
    }
    return cases;
}

const auto caseName = [](const auto& param) { return param.param.name; };

INSTANTIATE_TEST_SUITE_P(Links, CheckedTransferTest, ::testing::ValuesIn(operationCases(false)),
                         caseName);
// The same faults where the next request goes out with the reply before it.
INSTANTIATE_TEST_SUITE_P(StagingLinks, CheckedTransferTest,
                         ::testing::ValuesIn(operationCases(true)), caseName);

} // namespace
} // namespace trimbelo
