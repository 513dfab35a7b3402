#include "document/ConfigurationDiff.h"
#include "common/Texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace trimbelo {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ConfigurationDiffTest, RunsOfDifferingBytes) {
    struct Case {
        Bytes a, b;
        std::vector<ByteRun> runs;
    };
    // A run goes on into the tail of the longer side: 1 2 3 against 1 4 gives one run at offset 1,
    // with 2 3 on one side and 4 on the other.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, {}},
        {{1, 2, 3}, {1, 9, 3}, {{1, {2}, {9}}}},
        {{1, 2, 3, 4}, {9, 2, 8, 7}, {{0, {1}, {9}}, {2, {3, 4}, {8, 7}}}},
        {{1, 2}, {1, 2, 5, 6}, {{2, {}, {5, 6}}}},
        {{1, 2, 3}, {1, 4}, {{1, {2, 3}, {4}}}},
        {{}, {7}, {{0, {}, {7}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(differingRuns(c.a, c.b), c.runs);
    }
}

// Two documents are equal exactly when their files would be: bytes with no table form
// count too.
TEST(ConfigurationDiffTest, EveryStoredFieldCounts) {
    auto a = std::make_unique<ConfigurationDocument>();
    newConfiguration(*a);
    auto b = std::make_unique<ConfigurationDocument>(*a);
    EXPECT_TRUE(compareConfigurations(*a, *b).equal());
    EXPECT_EQ(formatConfigurationDiff(compareConfigurations(*a, *b), true), "");

    b->reserved[9] = 1;
    b->slots[3][1] = 5; // an empty slot stored as 00 05
    b->userSequenceBlocks[2].inUse = 1;
    const ConfigurationDiff diff = compareConfigurations(*a, *b);
    EXPECT_FALSE(diff.equal());
    ASSERT_EQ(diff.sockets.size(), 1u);
    EXPECT_EQ(diff.sockets[0].socket, 3);
    EXPECT_EQ(diff.sockets[0].bytes, (std::vector<ByteRun>{{1, {0}, {5}}}));
    ASSERT_EQ(diff.otherFields.size(), 1u);
    EXPECT_EQ(diff.otherFields[0].field, texts::kDiffReserved);
    ASSERT_EQ(diff.userSequenceBlocks.size(), 1u);
    EXPECT_EQ(diff.userSequenceBlocks[0].bytes, (std::vector<ByteRun>{{0, {0}, {1}}}));
    EXPECT_TRUE(diff.programMap.empty());
    EXPECT_TRUE(diff.texts.empty());

    // In-use words that both mean "in use" still differ, and the report shows the bytes.
    a->userSequenceBlocks[2].inUse = 0xFFFFFFFF;
    b->userSequenceBlocks[2].inUse = 2;
    const std::string report = formatConfigurationDiff(compareConfigurations(*a, *b), true);
    EXPECT_NE(report.find("  Block 2\n"
                          "    A: in use, notes: C3 D3 E3\n"
                          "    B: in use, notes: C3 D3 E3\n"
                          "    Bytes from offset 0: A FF FF FF FF | B 02 00 00 00\n"),
              std::string::npos)
        << report;
}

} // namespace
} // namespace trimbelo
