/*
 * Checks the conversion between the program map table, one row per MIDI channel, and the block of
 * MIDI bytes stored for it. buildProgramMap writes all-notes-off for the 16 channels, then the
 * additional SysEx data, then the used channels. parseProgramMap reads such a block back into the
 * rows and the additional data. The tests compare block bytes in one direction and rows in the
 * other, and they cover foreign, cut and oversized data.
 */
#include "document/ProgramMap.h"
#include "document/ConfigurationDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace trimbelo {
namespace {

// Returns only the counted data, without the three leading bytes of the block.
std::vector<std::uint8_t> blockData(const ConfigurationDocument& doc) {
    const auto begin = doc.programMapBlock.begin() + 3;
    return {begin, begin + static_cast<std::ptrdiff_t>(doc.programMapCount())};
}

// Writes a block by hand so that the parser can be given data the builder would not produce. Byte
// 1 holds the data size plus 1 and byte 2 the size itself, so data may have at most 254 bytes
// before byte 1 wraps.
void setBlockData(ConfigurationDocument& doc, const std::vector<std::uint8_t>& data) {
    doc.programMapBlock.fill(0);
    doc.programMapBlock[0] = kCodeProgramMapBlock;
    doc.programMapBlock[1] = static_cast<std::uint8_t>(data.size() + 1);
    doc.programMapBlock[2] = static_cast<std::uint8_t>(data.size());
    std::copy(data.begin(), data.end(), doc.programMapBlock.begin() + 3);
}

// Controller 0x7B with value 0 on each of the 16 channels, 48 bytes in all. A built block starts
// with these.
std::vector<std::uint8_t> allNotesOff() {
    std::vector<std::uint8_t> d;
    for (std::uint8_t n = 0; n < 16; ++n) {
        d.insert(d.end(), {static_cast<std::uint8_t>(0xB0 | n), 0x7B, 0x00});
    }
    return d;
}

void setAdditionalData(ConfigurationDocument& doc, const std::vector<std::uint8_t>& data) {
    doc.additionalData.fill(0);
    std::copy(data.begin(), data.end(), doc.additionalData.begin());
}

TEST(ProgramMap, DefaultBlockParsesWithNoUsedChannel) {
    ConfigurationDocument doc;
    newConfiguration(doc);
    EXPECT_EQ(doc.programMapBlock[0], 0xF0);
    // 48 data bytes plus 1.
    EXPECT_EQ(doc.programMapBlock[1], 49);
    EXPECT_EQ(blockData(doc), allNotesOff());
    EXPECT_EQ(parseProgramMap(doc), Result::Success);
    for (const auto& r : doc.programMap) {
        EXPECT_EQ(r, ProgramMapRow{});
    }
    EXPECT_TRUE(additionalDataMessages(doc).empty());
    // Rebuilding the untouched table gives the same block back.
    const auto before = doc.programMapBlock;
    EXPECT_FALSE(buildProgramMap(doc).truncated);
    EXPECT_EQ(doc.programMapBlock, before);
}

// A used channel takes 11 bytes: two for the program change, one controller status byte, and four
// pairs for controllers 0x07, 0x0A, 0x5B and 0x5D. The pairs share the status byte by running
// status. For this row 90 becomes 0x5A, 20 becomes 0x14 and 40 becomes 0x28.
TEST(ProgramMap, ChannelOneBuildsItsElevenBytesAndParsesBack) {
    ConfigurationDocument doc;
    newConfiguration(doc);
    doc.programMap[0] = ProgramMapRow{1, 5, 90, 20, 40, 0};
    buildProgramMap(doc);
    auto expected = allNotesOff();
    expected.insert(expected.end(),
                    {0xC0, 0x05, 0xB0, 0x07, 0x5A, 0x0A, 0x14, 0x5B, 0x28, 0x5D, 0x00});
    EXPECT_EQ(blockData(doc), expected);
    EXPECT_EQ(doc.programMapBlock[1], expected.size() + 1);

    const ProgramMapRow built = doc.programMap[0];
    // Clearing the row makes sure that the values compared below come from the block.
    doc.programMap[0] = ProgramMapRow{};
    EXPECT_EQ(parseProgramMap(doc), Result::Success);
    EXPECT_EQ(doc.programMap[0], built);
    EXPECT_EQ(doc.programMap[1].used, 0u);
}

TEST(ProgramMap, AdditionalDataGoesBetweenAllNotesOffAndChannelsAndReadsBack) {
    ConfigurationDocument doc;
    newConfiguration(doc);
    const std::vector<std::uint8_t> sysEx{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    setAdditionalData(doc, sysEx);
    doc.programMap[2] = ProgramMapRow{1, 1, 2, 3, 4, 5};
    buildProgramMap(doc);
    auto expected = allNotesOff();
    expected.insert(expected.end(), sysEx.begin(), sysEx.end());
    // Row 2 is sent on channel nibble 2, hence 0xC2 and 0xB2.
    expected.insert(expected.end(), {0xC2, 1, 0xB2, 0x07, 2, 0x0A, 3, 0x5B, 4, 0x5D, 5});
    EXPECT_EQ(blockData(doc), expected);

    EXPECT_EQ(parseProgramMap(doc), Result::Success);
    const auto back = additionalDataMessages(doc);
    EXPECT_EQ(std::vector<std::uint8_t>(back.begin(), back.end()), sysEx);
    EXPECT_EQ(doc.programMap[2], (ProgramMapRow{1, 1, 2, 3, 4, 5}));
}

TEST(ProgramMap, AdditionalDataNotStartingWithSysExIsLeftOut) {
    ConfigurationDocument doc;
    newConfiguration(doc);
    setAdditionalData(doc, {0x41, 0xF7});
    buildProgramMap(doc);
    EXPECT_EQ(blockData(doc), allNotesOff());
}

// One parser input with its expected result. Only the row of the first channel is compared, so
// effects on other channels go unchecked here.
struct ParseCase {
    const char* name;
    std::vector<std::uint8_t> data;
    Result result;
    ProgramMapRow channel1;
};

// Unsupported data does not stop the parser: it reports it in the result and still applies what
// follows. In the note-on case the three bytes from 0x90 are dropped, then controller 0x5B sets
// 48. A message cut by the end of the data changes nothing in the row.
TEST(ProgramMap, ParseCases) {
    const ProgramMapRow defaults{};
    const ParseCase cases[] = {
        {"running status",
         {0xB0, 0x07, 0x64, 0x0A, 0x20},
         Result::Success,
         ProgramMapRow{1, 0, 100, 32, 0, 0}},
        {"controller 8 is pan",
         {0xB0, 0x08, 0x11},
         Result::Success,
         ProgramMapRow{1, 0, 100, 17, 0, 0}},
        {"note-on dropped with its data",
         {0x90, 0x3C, 0x64, 0xB0, 0x5B, 0x30},
         Result::UnsupportedProgramMapData,
         ProgramMapRow{1, 0, 100, 64, 48, 0}},
        {"unknown controller", {0xB0, 0x01, 0x40}, Result::UnsupportedProgramMapData, defaults},
        {"all notes off passed over", {0xB0, 0x7B, 0x00}, Result::Success, defaults},
        {"data byte without status",
         {0x05, 0xC0, 0x07},
         Result::UnsupportedProgramMapData,
         ProgramMapRow{1, 7, 100, 64, 0, 0}},
        {"running program change keeps used",
         {0xC0, 0x07, 0x09},
         Result::Success,
         ProgramMapRow{1, 9, 100, 64, 0, 0}},
        {"running data without status keeps used 0",
         {0xB1, 0x07, 0x10, 0x90, 0x01, 0x02, 0xB0, 0x7B, 0x00, 0x07, 0x33},
         Result::UnsupportedProgramMapData,
         ProgramMapRow{0, 0, 0x33, 64, 0, 0}},
        {"controller cut by the end of the data",
         {0xB0, 0x07},
         Result::UnsupportedProgramMapData,
         defaults},
        {"program change cut by the end of the data",
         {0xC0},
         Result::UnsupportedProgramMapData,
         defaults},
    };
    for (const auto& c : cases) {
        ConfigurationDocument doc;
        newConfiguration(doc);
        // Replaces the default block, so the all-notes-off messages are not part of the input.
        setBlockData(doc, c.data);
        EXPECT_EQ(parseProgramMap(doc), c.result) << c.name;
        EXPECT_EQ(doc.programMap[0], c.channel1) << c.name;
    }
}

TEST(ProgramMap, SysExIsCollectedAndStaysWithinTheCount) {
    ConfigurationDocument doc;
    newConfiguration(doc);
    // Two messages, a controller between them, then one cut by the count; the bytes
    // behind the count must not be read.
    setBlockData(doc, {0xF0, 0x01, 0xF7, 0xB3, 0x07, 0x10, 0xF0, 0x02, 0xF7, 0xF0, 0x03});
    // The data fills positions 3 to 13, so this is the first byte behind the count. Read by
    // mistake, this 0xF7 would complete the last message.
    doc.programMapBlock[3 + 11] = 0xF7;
    EXPECT_EQ(parseProgramMap(doc), Result::Success);
    // Eight bytes are collected; the two after them show that the rest stays zero.
    const std::vector<std::uint8_t> stored(doc.additionalData.begin(),
                                           doc.additionalData.begin() + 10);
    EXPECT_EQ(stored,
              (std::vector<std::uint8_t>{0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7, 0xF0, 0x03, 0, 0}));
    EXPECT_EQ(doc.programMap[3].volume, 0x10);
    // The incomplete last message is not carried into a rebuilt block.
    const auto messages = additionalDataMessages(doc);
    // Two whole messages of three bytes each.
    EXPECT_EQ(messages.size(), 6u);
}

// The limit comes from byte 1, which holds the count plus 1 and so cannot go beyond 255. With 16
// used channels the data takes 224 bytes without SysEx. Two messages of 5 bytes make 234 and fit;
// two of 20 make 264 and have to be shortened.
TEST(ProgramMap, FullTableWithLongAdditionalDataNeverBuildsPast254Bytes) {
    struct Case {
        std::size_t sysExSize; // bytes of each of two messages
    };
    for (const Case c : {Case{0}, Case{5}, Case{20}, Case{60}, Case{100}, Case{150}}) {
        ConfigurationDocument doc;
        newConfiguration(doc);
        std::vector<std::uint8_t> data;
        for (int m = 0; m < (c.sysExSize ? 2 : 0); ++m) {
            data.push_back(0xF0);
            // The size includes the 0xF0 and 0xF7 around the filler. Size 0 never gets here,
            // because the loop then runs zero times and the subtraction cannot wrap.
            data.insert(data.end(), c.sysExSize - 2, 0x11);
            data.push_back(0xF7);
        }
        setAdditionalData(doc, data);
        for (auto& r : doc.programMap) {
            r.used = 1;
        }
        const std::size_t wanted = 48 + data.size() + 16 * 11;
        // This is the size before any shortening, so it may exceed 254.
        EXPECT_EQ(programMapDataSize(doc), wanted);
        const ProgramMapBuild build = buildProgramMap(doc);
        const std::size_t count = doc.programMapCount();
        EXPECT_LE(count, 254u) << c.sysExSize;
        EXPECT_EQ(doc.programMapBlock[1], count + 1);
        EXPECT_EQ(build.truncated, wanted > 254) << c.sysExSize;
        // Whatever was kept is whole: it parses back without unsupported data.
        EXPECT_EQ(parseProgramMap(doc), Result::Success) << c.sysExSize;
        // After the parse, the rows and the additional data describe what the block really holds,
        // no longer what was asked for.
        int used = 0;
        for (const auto& r : doc.programMap) {
            used += static_cast<int>(r.used);
        }
        const std::size_t kept = additionalDataMessages(doc).size();
        // The count has to be made up of whole parts: 48 bytes of all-notes-off, the complete
        // messages, and 11 bytes per channel kept. A channel or message cut in the middle would
        // break the sum.
        EXPECT_EQ(48 + kept + 11u * static_cast<std::size_t>(used), count) << c.sysExSize;
    }
}

} // namespace
} // namespace trimbelo
