/*
 * Feeds byte buffers to splitMidiMessages and compares the returned list with one written out by
 * hand. The rows of a table drive a single parameterised test, so a new rule needs only a new row.
 * Together they fix what happens with running status, SysEx, real-time bytes and incomplete input.
 */
#include "MidiMessages.h"

#include <gtest/gtest.h>

namespace trimbelo::midi {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct SplitCase {
    const char* name;
    Bytes in;
    std::vector<Bytes> out;
};

// GoogleTest finds this by argument-dependent lookup, so a failed case is shown by its name and
// not as a dump of its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitMidiMessages : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitMidiMessages, GivesOneMessageEach) {
    EXPECT_EQ(splitMidiMessages(GetParam().in), GetParam().out);
}

// Running status is written out in full: 0x91 60 100 64 100 gives two messages that both begin
// with 0x91. A real-time byte comes out ahead of the note it interrupts, but inside a SysEx it
// makes the rest of that SysEx vanish. Case names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitMidiMessages,
    ::testing::Values(
        SplitCase{"Chord",
                  {0x90, 60, 100, 0x90, 64, 100, 0x90, 67, 100},
                  {{0x90, 60, 100}, {0x90, 64, 100}, {0x90, 67, 100}}},
        SplitCase{"RunningStatus",
                  {0x91, 60, 100, 64, 100, 0xB1, 7, 90, 10, 64},
                  {{0x91, 60, 100}, {0x91, 64, 100}, {0xB1, 7, 90}, {0xB1, 10, 64}}},
        SplitCase{"TwoByteMessages", {0xC2, 5, 6, 0xD3, 40}, {{0xC2, 5}, {0xC2, 6}, {0xD3, 40}}},
        SplitCase{"SysExThenChannelMessages",
                  {0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7, 0xC0, 0x10, 0xB0, 0x07, 0x64},
                  {{0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7}, {0xC0, 0x10}, {0xB0, 0x07, 0x64}}},
        SplitCase{"SysExEndsRunningStatus",
                  {0x90, 60, 1, 0xF0, 1, 0xF7, 61, 1},
                  {{0x90, 60, 1}, {0xF0, 1, 0xF7}}},
        SplitCase{"SysExCutByRealTimeDropped", {0xF0, 0x7E, 0xF8, 0x01, 0xF7}, {{0xF8}}},
        SplitCase{"RealTimeInsideChannelMessage", {0x90, 60, 0xFE, 100}, {{0xFE}, {0x90, 60, 100}}},
        SplitCase{"SystemCommon",
                  {0xF2, 1, 2, 0xF1, 3, 0xF3, 4, 0xF6},
                  {{0xF2, 1, 2}, {0xF1, 3}, {0xF3, 4}, {0xF6}}},
        SplitCase{"SystemCommonCancelsRunningStatus",
                  {0x90, 60, 1, 0xF6, 61, 1},
                  {{0x90, 60, 1}, {0xF6}}},
        SplitCase{"DataWithoutStatusDropped", {5, 6, 0x80, 60, 0}, {{0x80, 60, 0}}},
        SplitCase{"UnterminatedSysExDropped", {0xF0, 1, 2, 0x90, 60, 1}, {{0x90, 60, 1}}},
        SplitCase{"CutOffMessageDropped", {0x90, 60, 1, 0x90, 61}, {{0x90, 60, 1}}},
        SplitCase{"StrayEndOfExclusiveDropped", {0xF7, 0xC0, 1}, {{0xC0, 1}}},
        SplitCase{"Empty", {}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace trimbelo::midi
