/*
 * Checks the text and the usage figure given for a memory card, from its size in bytes and, for
 * the text, also from a status record that must report a ready card.
 */
#include "device/CardSize.h"

#include <gtest/gtest.h>

#include <string>

namespace trimbelo {
namespace {

TEST(CardSize, TextBySizeAndByReadyStatus) {
    EXPECT_EQ(cardSizeText(kCardSize4Kbit), "4 Kbit");
    EXPECT_EQ(cardSizeText(kCardSize16Kbit), "16 Kbit");
    EXPECT_EQ(cardSizeText(kCardSize64Kbit), "64 Kbit");
    // A size that is none of the three known ones falls back to "4 Kbit", as size code 7 does
    // below.
    EXPECT_EQ(cardSizeText(std::size_t{1000}), "4 Kbit");

    StatusRecord status;
    status.cardState = kCardStateReady;
    for (const auto& [code, text] :
         {std::pair{kSizeCode4Kbit, "4 Kbit"}, std::pair{kSizeCode16Kbit, "16 Kbit"},
          std::pair{kSizeCode64Kbit, "64 Kbit"}, std::pair{std::uint8_t{7}, "4 Kbit"}}) {
        status.sizeCode = code;
        // The cast makes a failure print a number, since a std::uint8_t streams as a character.
        EXPECT_EQ(cardSizeText(status), text) << int(code);
    }
    status.sizeCode = kSizeCode64Kbit;
    for (const std::uint8_t state :
         {kCardStateNone, kCardStateReading, kCardStateNotFormatted, kCardStateUnreadable}) {
        status.cardState = state;
        EXPECT_EQ(cardSizeText(status), "-") << int(state);
    }
}

TEST(CardSize, UsagePercentIsCutAndMayPassAHundred) {
    EXPECT_EQ(cardUsagePercent(1024, kCardSize16Kbit), 50);
    // 2047 of 2048 bytes is 99.95 percent; rounding up would show a full card one byte early.
    EXPECT_EQ(cardUsagePercent(2047, kCardSize16Kbit), 99);
    EXPECT_EQ(cardUsagePercent(511, kCardSize4Kbit), 99);
    EXPECT_EQ(cardUsagePercent(81, kCardSize64Kbit), 0);
    EXPECT_EQ(cardUsagePercent(3000, kCardSize16Kbit), 146);
    // A size of zero gives 100 instead of a division by zero.
    EXPECT_EQ(cardUsagePercent(1, 0), 100);
}

} // namespace
} // namespace trimbelo
