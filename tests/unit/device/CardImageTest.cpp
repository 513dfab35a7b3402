/*
 * Builds card images from configurations, measures them and parses them back, and also parses
 * chains written by hand. An image is a chain of blocks, each a type byte, a length byte and that
 * many data bytes: program map, sequence blocks, slot records, then the end block FF 00. The build
 * tests take the program map's size from the document after building and work out the other
 * offsets from it. The parse tests start from a new configuration, so what they find in it came
 * from the image.
 */
#include "SampleConfiguration.h"

#include "device/CardImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace trimbelo {
namespace {

using namespace testing;

// Byte 1 holds the length of the data, and the type and length bytes add 2: F0 01 00 is three
// bytes.
std::size_t programMapSize(const ConfigurationDocument& doc) {
    return doc.programMapBlock[1] + 2u;
}

// Returns the whole buffer, not just the image; length says how much of it the image takes. The
// document is passed on as non-const, so the callers that need the program map's size read it
// after this call.
std::vector<std::uint8_t> build(ConfigurationDocument& doc, std::uint8_t sizeCode, Result& r,
                                std::size_t& length) {
    std::vector<std::uint8_t> buffer(kImageBufferSize, 0);
    ImageBuildInfo info;
    r = buildImage(sizeCode, buffer, doc, &info);
    length = info.length;
    return buffer;
}

TEST(CardImageBuild, EmptyConfigurationIsProgramMapThenEndBlock) {
    ConfigurationDocument doc;
    newConfiguration(doc);
    Result r{};
    std::size_t length = 0;
    const auto image = build(doc, kSizeCode4Kbit, r, length);
    ASSERT_EQ(r, Result::Success);
    const std::size_t map = programMapSize(doc);
    ASSERT_EQ(length, map + 2);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + static_cast<long>(map),
                           doc.programMapBlock.begin()));
    EXPECT_EQ(image[map], 0xFF);
    EXPECT_EQ(image[map + 1], 0x00);
    EXPECT_EQ(image[map + 2], 0x00);
    // 16 is the card header, which the estimate counts and the image leaves out.
    EXPECT_EQ(estimateCardUsage(doc), 16 + map + 2);
}

TEST(CardImageBuild, ImageThatFillsTheAreaExactlyFitsAndOneByteMoreDoesNot) {
    ConfigurationDocument doc;
    newConfiguration(doc);
    buildProgramMap(doc);
    // What remains for records after the program map and the two bytes of the end block. The map
    // has to be built first, or its size would not be the one that gets written.
    const std::size_t free = imageAreaSize(kSizeCode4Kbit) - programMapSize(doc) - 2;
    doc.slots[0] = recordOf(0x20, 255);
    // A record with 255 data bytes takes 257, the most one can. The second record fills the rest
    // exactly with rest - 2 data bytes, and rest - 1 is one byte too many. Both values must fit in
    // a byte, so rest may be at most 256.
    const std::size_t rest = free - 257;
    doc.slots[1] = recordOf(0x21, static_cast<std::uint8_t>(rest - 2));
    Result r{};
    std::size_t length = 0;
    build(doc, kSizeCode4Kbit, r, length);
    EXPECT_EQ(r, Result::Success);
    EXPECT_EQ(length, imageAreaSize(kSizeCode4Kbit));

    doc.slots[1] = recordOf(0x21, static_cast<std::uint8_t>(rest - 1));
    build(doc, kSizeCode4Kbit, r, length);
    EXPECT_EQ(r, Result::ImageTooLarge);
    // The same document fits the next larger card, so the refusal came from the size code and not
    // from the records.
    build(doc, kSizeCode16Kbit, r, length);
    EXPECT_EQ(r, Result::Success);
}

TEST(CardImageBuild, SequenceBlocksAreWrittenOnceAndCountedPerPlayingSocket) {
    ConfigurationDocument doc;
    newConfiguration(doc);
    useSequence(doc, 4, 6); // in use, played by nobody: written, not counted
    useSequence(doc, 7, 2); // played twice: written once, counted twice
    doc.slots[8] = rangePlaying(0, 7);
    doc.slots[10] = rangePlaying(2, 7);
    const std::size_t base = estimateCardUsage(doc);
    // Two records of 12 data bytes, each with its type and length byte, make 28.
    const std::size_t records = 2 * (12 + 2);
    // The data of a sequence block is three bytes longer than the number given to useSequence: 2
    // gives 5 and 6 gives 9.
    const std::size_t seq7 = 5 + 2;
    const std::size_t seq4 = 9 + 2;
    ConfigurationDocument empty;
    newConfiguration(empty);
    // 28 for the records and twice 7 for the sequence played by two sockets: 42 bytes above an
    // empty configuration. The image itself grows by 11 + 7 + 28 = 46, so estimate and image
    // length do not match here.
    EXPECT_EQ(base, estimateCardUsage(empty) + records + 2 * seq7);

    Result r{};
    std::size_t length = 0;
    const auto image = build(doc, kSizeCode4Kbit, r, length);
    ASSERT_EQ(r, Result::Success);
    const std::size_t map = programMapSize(doc);
    EXPECT_EQ(length, map + seq4 + seq7 + records + 2);
    // Sequence block n has the type 0x40 + n and they come in rising order. The records follow by
    // slot, where slots 8 and 10 have the types 0x50 and 0x52.
    EXPECT_EQ(image[map], 0x44);
    EXPECT_EQ(image[map + seq4], 0x47);
    EXPECT_EQ(image[map + seq4 + seq7], 0x50);
    EXPECT_EQ(image[map + seq4 + seq7 + 14], 0x52);
}

// The estimate measures the program map block the table makes, not the one the document
// last stored, and so gives what it gave when it rebuilt the block itself.
TEST(CardImageUsage, ConstEstimateEqualsTheOneAfterRebuildingTheProgramMap) {
    // Gives a changed copy of the sample as an expression, so that each table row can state its
    // own edit.
    const auto edited = [](auto edit) {
        ConfigurationDocument doc = sampleConfiguration();
        edit(doc);
        return doc;
    };
    const auto newOne = [] {
        ConfigurationDocument doc;
        newConfiguration(doc);
        return doc;
    };
    const struct {
        const char* name;
        ConfigurationDocument doc;
        bool stale; // the stored block is not the one the table makes
    } cases[] = {
        {"new configuration", newOne(), false},
        {"sample", sampleConfiguration(), false},
        {"channels used since the last build", edited([](ConfigurationDocument& d) {
             for (auto& row : d.programMap) {
                 row.used = 1;
             }
         }),
         true},
        {"channel no longer used",
         edited([](ConfigurationDocument& d) { d.programMap[0].used = 0; }), true},
        {"additional data past the block", edited([](ConfigurationDocument& d) {
             // Two messages back to back: F0 at 0 to F7 at 200, and F0 at 201 to F7 at the last
             // byte but one. All rows are marked as used as well, to leave less room for them.
             d.additionalData.fill(0x11);
             d.additionalData[0] = 0xF0;
             d.additionalData[200] = 0xF7;
             d.additionalData[201] = 0xF0;
             d.additionalData[kAdditionalDataSize - 2] = 0xF7;
             d.additionalData[kAdditionalDataSize - 1] = 0x00;
             for (auto& row : d.programMap) {
                 row.used = 1;
             }
         }),
         true},
        {"stored block with a message the table drops", edited([](ConfigurationDocument& d) {
             // The three bytes 90 3C 40, a MIDI note-on, go in behind the program map entries.
             // Bytes 1 and 2 both rise by 3 to take them in.
             const std::size_t at = 3 + d.programMapCount();
             d.programMapBlock[at] = 0x90;
             d.programMapBlock[at + 1] = 0x3C;
             d.programMapBlock[at + 2] = 0x40;
             d.programMapBlock[1] += 3;
             d.programMapBlock[2] += 3;
         }),
         true},
        {"stored block cleared",
         edited([](ConfigurationDocument& d) { d.programMapBlock.fill(0); }), true},
        {"a sequence played by three sockets", edited([](ConfigurationDocument& d) {
             d.slots[8] = rangePlaying(0, 2);
             d.slots[12] = rangePlaying(4, 2);
         }),
         false},
    };
    for (const auto& c : cases) {
        ConfigurationDocument rebuilt = c.doc;
        buildProgramMap(rebuilt);
        // Proves the flag in the table: a stale case whose block already matched would compare two
        // equal documents and show nothing.
        ASSERT_EQ(rebuilt.programMapBlock != c.doc.programMapBlock, c.stale) << c.name;
        const std::array<std::uint8_t, kProgramMapBlockSize> stored = c.doc.programMapBlock;
        EXPECT_EQ(estimateCardUsage(c.doc), estimateCardUsage(rebuilt)) << c.name;
        EXPECT_EQ(c.doc.programMapBlock, stored) << c.name;
    }
}

TEST(CardImageParse, BuiltImageComesBackWhole) {
    ConfigurationDocument doc = sampleConfiguration();
    Result r{};
    std::size_t length = 0;
    const auto image = build(doc, kSizeCode16Kbit, r, length);
    ASSERT_EQ(r, Result::Success);
    // Starts as a new configuration and not as a copy of doc, so the equal parts below can only
    // come from the image.
    ConfigurationDocument back;
    newConfiguration(back);
    ASSERT_EQ(parseImage(kSizeCode16Kbit, image, back), Result::Success);
    EXPECT_EQ(back.slots, doc.slots);
    EXPECT_EQ(back.userSequenceBlocks, doc.userSequenceBlocks);
    EXPECT_EQ(back.programMapBlock, doc.programMapBlock);
}

// An image area of full size with the given bytes at its start. The zeros behind them read as
// empty blocks of two bytes, 00 00, so a chain without an end block runs on to the end of the
// area.
std::vector<std::uint8_t> area(std::initializer_list<std::uint8_t> start,
                               std::uint8_t sizeCode = kSizeCode4Kbit) {
    std::vector<std::uint8_t> a(imageAreaSize(sizeCode), 0x00);
    std::copy(start.begin(), start.end(), a.begin());
    return a;
}

struct ParseCase {
    const char* name;
    std::vector<std::uint8_t> image;
    Result result;
};

TEST(CardImageParse, ResultsOfTheChain) {
    auto runsOff = area({0xF0, 0x01, 0x00});
    std::fill(runsOff.begin() + 3, runsOff.end(), 0x00); // empty blocks to the very end
    auto lengthPastEnd = area({});
    // The empty blocks in front lead the chain to this F0, six bytes before the end. Its length of
    // 9 asks for 11 bytes in all.
    lengthPastEnd[lengthPastEnd.size() - 6] = 0xF0;
    lengthPastEnd[lengthPastEnd.size() - 5] = 0x09;
    // An empty block of one byte shifts the chain so that a record starts in the last byte
    // and its length byte would lie past the end.
    auto lengthByteOutside = area({0xF0, 0x00, 0x00, 0x01, 0x00});
    lengthByteOutside.back() = 0x20;

    // The first F0 starts the configuration. Before it other blocks are stepped over, but an end
    // block there means that no configuration exists; after it a second F0 or a header block 01
    // makes the chain corrupt.
    const std::vector<ParseCase> cases = {
        {"erased card", area({0xFF}), Result::NoConfigurationOnCard},
        {"end block before the map", area({0x20, 0x01, 0x00, 0xFF, 0x00}),
         Result::NoConfigurationOnCard},
        {"blocks before the map are stepped over",
         area({0x20, 0x01, 0x00, 0xF0, 0x01, 0x00, 0xFF, 0x00}), Result::Success},
        {"header block inside", area({0xF0, 0x01, 0x00, 0x01, 0x00, 0xFF, 0x00}),
         Result::CardConfigurationCorrupt},
        {"second map", area({0xF0, 0x01, 0x00, 0xF0, 0x01, 0x00, 0xFF, 0x00}),
         Result::CardConfigurationCorrupt},
        {"any F1-FE ends it", area({0xF0, 0x01, 0x00, 0xF5}), Result::Success},
        {"unsupported 0x2C", area({0xF0, 0x01, 0x00, 0x2C, 0x01, 0x00, 0xFF, 0x00}),
         Result::CardUnsupportedBlocks},
        {"chain without end block", runsOff, Result::ConfigurationPastCardEnd},
        {"map past the end", lengthPastEnd, Result::ConfigurationPastCardEnd},
        {"length byte past the end", lengthByteOutside, Result::ConfigurationPastCardEnd},
    };
    for (const auto& c : cases) {
        ConfigurationDocument doc;
        newConfiguration(doc);
        EXPECT_EQ(parseImage(kSizeCode4Kbit, c.image, doc), c.result) << c.name;
    }
}

TEST(CardImageParse, UnsupportedRecordIsLeftOutAndTheOthersTaken) {
    // The block 2C 02 11 22 is skipped by its length; otherwise 11 would be taken for the next
    // type and the records behind it would be lost.
    const auto image =
        area({0xF0, 0x01, 0x00, 0x2C, 0x02, 0x11, 0x22, 0x23, 0x01, 0x33, 0x15, 0x01, 0x44,
              0x53, 0x01, 0x55, 0xA7, 0x01, 0x66, 0x4F, 0x03, 0x00, 0x00, 0x01, 0xFF, 0x00});
    ConfigurationDocument doc;
    newConfiguration(doc);
    // This result does not mean an empty document: the supported blocks have been taken all the
    // same.
    ASSERT_EQ(parseImage(kSizeCode4Kbit, image, doc), Result::CardUnsupportedBlocks);
    // 0x2C would be slot 12, which stays empty.
    EXPECT_EQ(doc.slots[12][0], 0x00);
    EXPECT_EQ(doc.slots[3][0], 0x23);
    EXPECT_EQ(doc.slots[3][2], 0x33);
    // Types 0x1n and 0x5n belong to slot 8 + n, so 0x15 is slot 13 and 0x53 is slot 11. Types 0x2n
    // and 0xAn belong to slot n.
    EXPECT_EQ(doc.slots[13][0], 0x15);
    EXPECT_EQ(doc.slots[11][2], 0x55);
    EXPECT_EQ(doc.slots[7][2], 0x66);
    EXPECT_EQ(doc.userSequenceBlocks[15].inUse, 1u);
    EXPECT_EQ(doc.userSequenceBlocks[15].length, 3);
    EXPECT_EQ(doc.userSequenceBlocks[15].body[2], 0x01);
}

TEST(CardImageParse, ASecondBlockForOneSlotOrSequenceReplacesTheFirstWhole) {
    // Slot 3 and sequence block 2 each come twice, the second time shorter: nothing of the
    // first may be left past the second's end.
    const auto image = area({0xF0, 0x01, 0x00, 0x23, 0x04, 0x11, 0x22, 0x33, 0x44, 0x42, 0x03,
                             0x01, 0x02, 0x03, 0x23, 0x01, 0x55, 0x42, 0x01, 0x09, 0xFF, 0x00});
    ConfigurationDocument doc;
    newConfiguration(doc);
    ASSERT_EQ(parseImage(kSizeCode4Kbit, image, doc), Result::Success);
    // Six bytes are the type, the length and the four data bytes of the first record, so a 22, 33
    // or 44 left behind would show.
    const std::vector<std::uint8_t> slot(doc.slots[3].begin(), doc.slots[3].begin() + 6);
    EXPECT_EQ(slot, (std::vector<std::uint8_t>{0x23, 0x01, 0x55, 0x00, 0x00, 0x00}));
    const UserSequenceBlock& b = doc.userSequenceBlocks[2];
    EXPECT_EQ(b.length, 1);
    EXPECT_EQ(b.body[0], 0x09);
    EXPECT_EQ(b.body[1], 0x00);
    EXPECT_EQ(b.body[2], 0x00);
}

TEST(CardImageParse, NeverReadsPastAShortSpan) {
    const std::vector<std::uint8_t> tiny{0xF0, 0x05, 0x00};
    ConfigurationDocument doc;
    newConfiguration(doc);
    // The map needs 2 + 5 = 7 bytes and the span has 3. The size code allows far more, so the
    // span's own length has to be the limit.
    EXPECT_EQ(parseImage(kSizeCode64Kbit, tiny, doc), Result::ConfigurationPastCardEnd);
    EXPECT_EQ(parseImage(kSizeCode64Kbit, {}, doc), Result::NoConfigurationOnCard);
}

} // namespace
} // namespace trimbelo
