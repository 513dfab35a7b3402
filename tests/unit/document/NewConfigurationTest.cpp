/*
 * Checks which parts of a configuration newConfiguration resets and which it leaves alone. The
 * first test dirties fields of both sorts, resets the document, and then looks at each group. The
 * second pins down the capacity of the title field.
 */
#include "document/ConfigurationDocument.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

TEST(NewConfiguration, ResetsTheStoredFieldsAndKeepsTheCarriedBytes) {
    ConfigurationDocument doc;
    doc.modified = 1;
    // The values set here differ from the defaults, so a field that the reset skips cannot pass by
    // chance.
    doc.reserved[4] = 0xDEADBEEF;
    doc.headerBlock[9] = 0x33;
    doc.userSequenceBlocks[5].body[1] = 0x44;
    doc.userSequenceBlocks[5].body[20] = 0x55;
    doc.userSequenceBlocks[5].inUse = 1;
    doc.slots[2].fill(0x12);
    doc.programMap[3].used = 1;
    doc.additionalData[0] = 0xF0;
    doc.currentFileName = "x.VRZ";
    newConfiguration(doc);

    EXPECT_EQ(doc.modified, 0u);
    EXPECT_EQ(doc.magic, 0x3D9843B4u);
    EXPECT_EQ(doc.version, 0x00010000u);
    EXPECT_EQ(doc.title.str(), "Default Configuration.");
    EXPECT_EQ(doc.description.str(), "Default Configuration.");
    for (const auto& d : doc.socketDescriptions) {
        EXPECT_EQ(d.str(), "No configuration set.");
    }
    EXPECT_EQ(doc.headerBlock[0], 1);
    EXPECT_EQ(doc.headerBlock[1], 14);
    for (int n = 0; n < kUserSequenceBlockCount; ++n) {
        const UserSequenceBlock& b = doc.userSequenceBlocks[static_cast<std::size_t>(n)];
        EXPECT_EQ(b.inUse, 0u);
        // Codes follow the block index, so block 5, dirtied above, gets 0x45 and its inUse goes
        // back to 0.
        EXPECT_EQ(b.code, 0x40 + n);
        EXPECT_EQ(b.length, 6);
        EXPECT_EQ(b.body[2], 3);
        EXPECT_EQ(b.body[3], 60);
        EXPECT_EQ(b.body[4], 62);
        EXPECT_EQ(b.body[5], 64);
    }
    for (const auto& s : doc.slots) {
        EXPECT_EQ(s, SocketSlot{});
    }
    for (const auto& r : doc.programMap) {
        EXPECT_EQ(r, (ProgramMapRow{0, 0, 100, 64, 0, 0}));
    }
    EXPECT_EQ(doc.additionalData[0], 0);
    EXPECT_EQ(doc.endBlock, (std::array<std::uint8_t, 2>{0xFF, 0x00}));
    EXPECT_EQ(doc.currentFileName, "");

    // Never touched by New.
    EXPECT_EQ(doc.reserved[4], 0xDEADBEEFu);
    EXPECT_EQ(doc.headerBlock[9], 0x33);
    // The reset writes single bytes of the body: 2 to 5 are set, while 1 and 20 on either side
    // keep their old values.
    EXPECT_EQ(doc.userSequenceBlocks[5].body[1], 0x44);
    EXPECT_EQ(doc.userSequenceBlocks[5].body[20], 0x55);
}

TEST(NewConfiguration, TitleFieldHolds49Characters) {
    ConfigurationDocument doc;
    EXPECT_TRUE(doc.title.assign(std::string(49, 'a')));
    EXPECT_EQ(doc.title.str().size(), 49u);
    // One character too many makes assign return false, and the field still reads as 49
    // characters.
    EXPECT_FALSE(doc.title.assign(std::string(50, 'a')));
    EXPECT_EQ(doc.title.str(), std::string(49, 'a'));
}

} // namespace
} // namespace trimbelo
