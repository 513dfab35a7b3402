/*
 * Checks the built-in note tables of the scales and the reading of the range record that refers to
 * them. The scale part compares names, sizes and sample notes, and asks for indices outside the
 * table. The range part decodes one full record, then damages its lengths to show that the
 * template views are cut off at the end of the record or slot.
 */
#include "functions/ScaleTable.h"
#include "functions/RangeBody.h"
#include "functions/SocketFunctionRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace trimbelo {
namespace {

// Copies the notes into a vector, so that they compare directly with the expected lists.
std::vector<std::uint8_t> notes(int scale) {
    const auto n = ScaleTable::notes(scale);
    return {n.begin(), n.end()};
}

TEST(ScaleTable, NamesAndEntryCounts) {
    struct Row {
        const char* name;
        std::size_t entries;
    };
    // Apart from Chromatic, the tables run over seven octaves from 24 to 108 and count the closing
    // note. Major has 7 x 7 + 1 = 50 entries, and a three-note arpeggio 3 x 7 + 1 = 22.
    const Row rows[kScaleCount] = {
        {"Chromatic", 128},     {"Major", 50},        {"Minor", 50},
        {"Whole Tone", 43},     {"Pentatonic", 36},   {"Blues", 43},
        {"Octal", 57},          {"Eastern", 50},      {"Arpeggio Major", 22},
        {"Arpeggio Minor", 22}, {"Arpeggio Dim", 22}, {"Arpeggio Dim7", 29},
        {"Arpeggio Dom7", 29},  {"Guitar Major", 22}, {"Guitar Major7", 22},
        {"Walking Bass", 36},
    };
    for (int s = 0; s < kScaleCount; ++s) {
        EXPECT_EQ(ScaleTable::name(s), rows[s].name) << s;
        EXPECT_EQ(ScaleTable::size(s), rows[s].entries) << s;
        // Scale 0 is left out because it holds all the notes from 0 to 127.
        if (s > 0) {
            EXPECT_EQ(notes(s).front(), 24) << s;
            EXPECT_EQ(notes(s).back(), 108) << s;
        }
    }
    // An index outside the table gives an empty result, not an error.
    EXPECT_EQ(ScaleTable::name(16), "");
    EXPECT_TRUE(ScaleTable::notes(-1).empty());
}

TEST(ScaleTable, Examples) {
    for (std::size_t i = 0; i < 128; ++i) {
        EXPECT_EQ(ScaleTable::entry(0, i), i);
    }
    const auto arpeggio = notes(8);
    EXPECT_EQ(std::vector<std::uint8_t>(arpeggio.begin(), arpeggio.begin() + 6),
              (std::vector<std::uint8_t>{24, 28, 31, 36, 40, 43}));
    // The last entry is the closing 108, so the one before it is the top chord note of the last
    // octave: 96 + 7 = 103.
    EXPECT_EQ(arpeggio[arpeggio.size() - 2], 103);
    const auto guitar = notes(13);
    EXPECT_EQ(std::vector<std::uint8_t>(guitar.begin(), guitar.begin() + 6),
              (std::vector<std::uint8_t>{24, 29, 33, 36, 41, 45}));
    EXPECT_EQ(guitar[guitar.size() - 2], 105);
    EXPECT_EQ(ScaleTable::entry(8, 22), std::nullopt); // past the end
    EXPECT_EQ(ScaleTable::entry(16, 0), std::nullopt);
}

TEST(RangeBody, FieldsAndTemplatesStayInsideTheRecord) {
    // levelLow 5, levelHigh 254, stepCount 8, scale 8, on 90 FF 01 64, off 80 FF 00 FF 12.
    SocketSlot slot{0x58, 19,   0x8A, 0x01, 5, 254,  8,    2,    8,    3,   4,
                    0x90, 0xFF, 0x01, 0x64, 5, 0x80, 0xFF, 0x00, 0xFF, 0x12};
    // The on templates start at byte 11, after their length in byte 10. The off length follows
    // them, here at 11 + 4 = 15.
    RangeBody body = readRangeBody(slot);
    EXPECT_EQ(body.flags, 0x01);
    EXPECT_EQ(body.levelLow, 5);
    EXPECT_EQ(body.levelHigh, 254);
    EXPECT_EQ(body.stepCount, 8);
    EXPECT_EQ(body.firstStep, 2);
    EXPECT_EQ(body.noteTable, 8);
    EXPECT_EQ(body.transpose, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(body.onTemplates.begin(), body.onTemplates.end()),
              (std::vector<std::uint8_t>{0x90, 0xFF, 0x01, 0x64}));
    EXPECT_EQ(std::vector<std::uint8_t>(body.offTemplates.begin(), body.offTemplates.end()),
              (std::vector<std::uint8_t>{0x80, 0xFF, 0x00, 0xFF, 0x12}));
    // The step of level 64 (x = 128): (128 - 5) x 8 div 256 = 3.
    EXPECT_EQ((128 - body.levelLow) * body.stepCount / 256, 3);

    // Template lengths that point past the record are cut at its end.
    slot[1] = 12; // record ends after byte 13
    // Asks for 200 bytes where only 11 to 13 are left. The off length would lie past the end too,
    // so there are no off templates.
    slot[10] = 200;
    body = readRangeBody(slot);
    EXPECT_EQ(body.onTemplates.size(), 3u);
    EXPECT_TRUE(body.offTemplates.empty());
    slot[1] = 255;
    slot[10] = 250;
    body = readRangeBody(slot);
    // 257 - 11 = 246, less than the 250 asked for.
    EXPECT_EQ(body.onTemplates.size(), 246u); // up to the end of the 257-byte slot
    EXPECT_TRUE(body.offTemplates.empty());
}

} // namespace
} // namespace trimbelo
