#include "performance/PerformanceScript.h"
#include "performance/RenderLength.h"

#include "document/ConfigurationDocument.h"

#include "RecordBuilders.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using testing::Bytes;
using testing::noteBlock;
using testing::noteListRecord;
using namespace std::chrono_literals;

// One text covers a comment, an empty line, leading spaces, tabs, a CRLF ending and a last line
// without a line end. Scripts count sockets from 1 and steps from 0, so 9 becomes 8.
TEST(PerformanceScriptTest, ReadsLinesSkippingBlanksAndComments) {
    std::string error;
    const auto steps =
        parsePerformanceScript("# a test\n0 1 127\n\n  250\t9  64\r\n1000 1 0", "s.txt", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_EQ((*steps)[1].at, 250ms);
    EXPECT_EQ((*steps)[1].socket, 8);
    EXPECT_EQ((*steps)[1].level, 64);
    EXPECT_EQ((*steps)[2].socket, 0);
}

TEST(PerformanceScriptTest, BadLinesAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 1 127\n10 17 0", "s.txt: line 2: expected TIME_MS SOCKET LEVEL"},
        {"0 0 127", "s.txt: line 1: expected"},
        {"0 1 128", "s.txt: line 1: expected"},
        {"-5 1 0", "s.txt: line 1: expected"},
        {"0 1", "s.txt: line 1: expected"},
        {"0 1 2 3", "s.txt: line 1: expected"},
        {"0x10 1 2", "s.txt: line 1: expected"},
        {"100 1 0\n50 1 127", "s.txt: line 2: the time goes back"},
        {"86400001 1 0", "s.txt: line 1: the time is past 24 hours (at most 86400000 ms)"},
        {"0 1 0\n2147483647 1 0", "s.txt: line 2: the time is past 24 hours"},
        {"99999999999999999999999 1 0", "s.txt: line 1: the time is past 24 hours"},
        {"86400001 1", "s.txt: line 1: expected"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parsePerformanceScript(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
}

TEST(PerformanceScriptTest, TheLastMillisecondOfTheDayIsTaken) {
    std::string error;
    const auto steps = parsePerformanceScript("86400000 1 0", "s.txt", error);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ(steps->at(0).at, 86400000ms);
}

// A WAV file's 32-bit sizes hold 6 h 45 min 47 s of 16-bit stereo at 44.1 kHz.
TEST(RenderLengthTest, AWavFileHoldsWhatIts32BitSizesAllow) {
    const auto lastAt = [](std::chrono::microseconds at) {
        return std::vector<TimedMessages>{{0us, {0x90, 60, 100}}, {at, {0x80, 60, 0}}};
    };
    EXPECT_EQ(renderFrames(lastAt(500ms)), 66150);
    EXPECT_LE(kWavMostFrames * kRenderBytesPerFrame + kWavHeaderAllowance, 0xFFFFFFFFLL);
    EXPECT_EQ(renderDurationText(kWavMostFrames), "6:45:47");
    EXPECT_EQ(wavLengthProblem(lastAt(24346s)), std::nullopt);
    EXPECT_EQ(wavLengthProblem(lastAt(24347s)),
              "the performance lasts 6:45:48 with its tail, and a WAV file holds at most 6:45:47 "
              "of 16-bit stereo sound at 44.1 kHz.");
}

TEST(PerformanceScriptTest, PlaysTheScriptWithItsTimeOutsAfterTheSetUp) {
    ConfigurationDocument doc;
    newConfiguration(doc);
    doc.slots[0] = noteListRecord(0x20, 20, {noteBlock(64, 127, 60)}); // 2 s time-out
    doc.slots[1] = noteListRecord(0x21, 0x80, {noteBlock(64, 127, 72)});
    std::string error;
    const auto steps = parsePerformanceScript("0 1 127\n500 2 127\n1000 2 0\n", "s", error);
    ASSERT_TRUE(steps);

    const auto played = performScript(doc, *steps);
    // Set-up, two note-ons and two note-offs. An ASSERT, because the lines below index into the
    // list.
    ASSERT_EQ(played.size(), 5u);
    EXPECT_EQ(played[0].at, 0ms);
    EXPECT_EQ(Bytes(played[0].bytes.begin(), played[0].bytes.begin() + 3),
              (Bytes{0xB0, 0x7B, 0x00}));
    // The script ends at 1000 ms with socket 1 still pressed. Its time-out of 20 tenths ends the
    // note at 2000 ms, so playing has to run on past the last step.
    const std::vector<std::pair<std::chrono::microseconds, Bytes>> rest = {
        {0ms, {0x90, 60, 100}},
        {500ms, {0x90, 72, 100}},
        {1000ms, {0x80, 72, 100}},
        {2000ms, {0x80, 60, 100}}, // after the last line
    };
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // The offset of one skips the set-up block.
        EXPECT_EQ(played[i + 1].at, rest[i].first) << i;
        EXPECT_EQ(played[i + 1].bytes, rest[i].second) << i;
    }
}

} // namespace
} // namespace trimbelo
