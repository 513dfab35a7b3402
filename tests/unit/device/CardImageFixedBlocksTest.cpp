/*
 * Puts odd header and end bytes into the sample configuration and checks that neither the usage
 * estimate nor the built image changes its size or its last two bytes. Each case starts from a new
 * sample document, and the untouched one gives the usage to compare with.
 */
#include "SampleConfiguration.h"

#include "device/CardImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace trimbelo {
namespace {

// The header and end blocks have the sizes and bytes the card layout fixes, whatever the
// document holds for them.
TEST(CardImageFixedBlocks, UsageAndImageIgnoreTheDocumentsHeaderAndEndBytes) {
    const struct {
        const char* name;
        std::array<std::uint8_t, 2> header;
        std::array<std::uint8_t, 2> end;
    } cases[] = {
        {"as saved", {0x01, 0x0E}, {0xFF, 0x00}},
        {"end block 12 34", {0x01, 0x0E}, {0x12, 0x34}},
        {"end block FF FF", {0x01, 0x0E}, {0xFF, 0xFF}},
        {"header 01 FF", {0x01, 0xFF}, {0xFF, 0x00}},
    };
    ConfigurationDocument reference = testing::sampleConfiguration();
    const std::uint16_t usage = estimateCardUsage(reference);
    for (const auto& c : cases) {
        ConfigurationDocument doc = testing::sampleConfiguration();
        std::copy(c.header.begin(), c.header.end(), doc.headerBlock.begin());
        doc.endBlock = c.end;
        EXPECT_EQ(estimateCardUsage(doc), usage) << c.name;
        std::vector<std::uint8_t> image(kImageBufferSize, 0);
        ImageBuildInfo info;
        ASSERT_EQ(buildImage(kSizeCode4Kbit, image, doc, &info), Result::Success) << c.name;
        // The usage counts the card header and the image does not, so the two differ by exactly
        // that size.
        ASSERT_EQ(info.length, usage - kCardHeaderSize) << c.name;
        // The image closes with FF 00 even where the document holds 12 34 or FF FF.
        EXPECT_EQ(image[info.length - 2], 0xFF) << c.name;
        EXPECT_EQ(image[info.length - 1], 0x00) << c.name;
    }
}

} // namespace
} // namespace trimbelo
