/*
 * Checks the buffer that prepares the audition device and how a failed send is reported. The
 * buffer starts with All Notes Off for the 16 channels, followed by the document's additional data
 * and then the program map. sendAuditionSetup() rebuilds the block in the document before it
 * sends, while auditionSetupData() only gives a view of the block as it is.
 */
#include "audition/AuditionSetup.h"

#include "common/Texts.h"
#include "document/ConfigurationDocument.h"

#include "FakeMidiSink.h"
#include "RecordingPrompter.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::FakeMidiSink;
using testing::RecordingPrompter;

// Three bytes for each channel, 48 in all: the control change status with the channel in its low
// four bits, controller 0x7B and the value 0.
Bytes allNotesOff() {
    Bytes out;
    for (std::uint8_t n = 0; n < 16; ++n) {
        out.insert(out.end(), {static_cast<std::uint8_t>(0xB0 | n), 0x7B, 0x00});
    }
    return out;
}

struct AuditionSetupTest : ::testing::Test {
    ConfigurationDocument doc;
    FakeMidiSink sink;
    RecordingPrompter prompter;
    void SetUp() override { newConfiguration(doc); }
};

TEST_F(AuditionSetupTest, SendsAllNotesOffOfANewConfigurationInOneBuffer) {
    EXPECT_EQ(sendAuditionSetup(doc, sink, &prompter), Result::Success);
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0], allNotesOff());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(AuditionSetupTest, BringsTheBlockUpToDateFirst) {
    // The table changed since the block was last built.
    doc.programMap[0] = {1, 5, 90, 20, 40, 0};
    // GM System On resets the programs, so it has to come before the program change in the buffer.
    // After it, the reset would undo the row's settings.
    const Bytes sysex{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    std::copy(sysex.begin(), sysex.end(), doc.additionalData.begin());

    sendAuditionSetup(doc, sink, nullptr);

    Bytes expected = allNotesOff();
    expected.insert(expected.end(), sysex.begin(), sysex.end());
    // The row on channel 1 becomes program 5, then volume 90 (0x5A), pan 20 (0x14), and 40 (0x28)
    // and 0 for controllers 0x5B and 0x5D. The four controllers share one 0xB0 status byte.
    expected.insert(expected.end(),
                    {0xC0, 0x05, 0xB0, 0x07, 0x5A, 0x0A, 0x14, 0x5B, 0x28, 0x5D, 0x00});
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0], expected);
}

TEST_F(AuditionSetupTest, FailuresAreReportedOnlyWhenAsked) {
    struct Case {
        Result sendResult;
        std::string_view text; // empty: passes silently
    };
    const Case cases[] = {
        {Result::SendDeviceNotOpen, texts::kNoAuditionDevice},
        {Result::SendMessageRefused, texts::kAuditionSetupFailed},
        {Result::SendHeaderRefused, texts::kAuditionSetupFailed},
        {Result::SendZeroLength, ""},
    };
    for (const Case& c : cases) {
        sink.result = c.sendResult;
        // The prompter is shared by the cases, so messages of the case before must go.
        prompter.messages.clear();
        const Result silent = sendAuditionSetup(doc, sink, nullptr);
        EXPECT_TRUE(prompter.messages.empty());
        const Result reported = sendAuditionSetup(doc, sink, &prompter);
        EXPECT_EQ(silent, reported);
        // A zero length send means that there was nothing to set up, so it is turned into Success.
        // The other failures come back unchanged, with or without a prompter.
        if (c.text.empty()) {
            EXPECT_EQ(reported, Result::Success);
            EXPECT_TRUE(prompter.messages.empty());
            continue;
        }
        EXPECT_EQ(reported, c.sendResult) << "the dialog closes on a failure";
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].text, c.text);
        EXPECT_EQ(prompter.messages[0].caption, texts::kAppTitle);
        EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    }
}

TEST_F(AuditionSetupTest, SetupDataStaysInsideTheBlock) {
    // Byte 2 holds the count and the data starts at byte 3, so a count of 255 reaches up to byte
    // 257. Writing the count straight into the block works because auditionSetupData() does not
    // rebuild it.
    doc.programMapBlock[2] = 255; // the largest count a foreign block can hold
    EXPECT_EQ(auditionSetupData(doc).size(), 255u);
    EXPECT_EQ(auditionSetupData(doc).data(), doc.programMapBlock.data() + 3);
}

} // namespace
} // namespace trimbelo
