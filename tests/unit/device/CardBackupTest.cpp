/*
 * Checks the card backup format in both directions: cards of three sizes are encoded, compared
 * byte by byte with the layout and decoded again, and a good file is then spoilt in one way per
 * table row to see which fault the decoder names. A refused file must give a fault and an empty
 * card.
 */
#include "device/CardBackup.h"

#include "device/VirtualBox.h"

#include <gtest/gtest.h>

#include <string_view>

namespace trimbelo {
namespace {

Bytes sampleCard() {
    Bytes card = formattedCard(kCardSize4Kbit);
    // The first 16 bytes stay as formattedCard made them. The rest is i * 7 cut to eight bits, for
    // example 112 at 16 and 3 at 37, so neighbouring bytes differ.
    for (std::size_t i = 16; i < card.size(); ++i) {
        card[i] = static_cast<std::uint8_t>(i * 7);
    }
    return card;
}

TEST(CardBackupTest, Crc32IsTheCommonOne) {
    constexpr std::string_view check = "123456789";
    // The nine digits are the usual check input for CRC-32, and this is its published result.
    EXPECT_EQ(crc32({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}),
              0xCBF43926u);
}

TEST(CardBackupTest, LayoutAndRoundTripForEveryCardSize) {
    for (const std::size_t size : {kCardSize4Kbit, kCardSize16Kbit, kCardSize64Kbit}) {
        Bytes card = formattedCard(size);
        card.back() = 0x5A;
        const Bytes file = encodeCardBackup(card);
        // Magic, version, card size, card and check sum: a card of 512 bytes gives 530.
        ASSERT_EQ(file.size(), 8 + 2 + 4 + size + 4);
        EXPECT_EQ(std::string(file.begin(), file.begin() + 8), "TRIMCARD");
        EXPECT_EQ(file[8], 1);
        EXPECT_EQ(file[9], 0);
        // The size is stored with its low byte first: 512 is 00 02 00 00.
        EXPECT_EQ(file[10] | (file[11] << 8) | (file[12] << 16) | (file[13] << 24),
                  static_cast<int>(size));
        const DecodedCardBackup back = decodeCardBackup(file);
        ASSERT_FALSE(back.fault.has_value());
        EXPECT_EQ(back.card, card);
    }
}

struct FaultCase {
    const char* name;
    // Takes the file by value, so each case spoils its own copy and the good file serves them all.
    Bytes (*make)(Bytes file);
    CardBackupFault fault;
};

const FaultCase kFaultCases[] = {
    {"empty", [](Bytes) { return Bytes{}; }, CardBackupFault::NotABackup},
    {"foreign",
     [](Bytes f) {
         f[0] = 0xF0;
         return f;
     },
     CardBackupFault::NotABackup},
    {"magic cut short",
     [](Bytes f) {
         // What is left still matches the start of the magic, so this is Truncated, while an empty
         // file is NotABackup.
         f.resize(5);
         return f;
     },
     CardBackupFault::Truncated},
    {"header cut short",
     [](Bytes f) {
         f.resize(12);
         return f;
     },
     CardBackupFault::Truncated},
    {"card cut short",
     [](Bytes f) {
         f.resize(300);
         return f;
     },
     CardBackupFault::Truncated},
    {"check sum cut off",
     [](Bytes f) {
         f.resize(f.size() - 4);
         return f;
     },
     CardBackupFault::Truncated},
    {"later version",
     [](Bytes f) {
         f[8] = 2;
         return f;
     },
     CardBackupFault::LaterVersion},
    {"version 0",
     [](Bytes f) {
         f[8] = 0;
         return f;
     },
     CardBackupFault::Damaged},
    {"no card of that size",
     [](Bytes f) {
         // Turns the size 0x0200 into 0x0300, or 768 bytes. That is no card size, so the answer is
         // Damaged and not Truncated, although the file is shorter than 768 bytes.
         f[11] = 0x03;
         return f;
     },
     CardBackupFault::Damaged},
    {"a byte changed",
     [](Bytes f) {
         f[100] ^= 0x10;
         return f;
     },
     CardBackupFault::Damaged},
    {"check sum changed",
     [](Bytes f) {
         f.back() ^= 0x01;
         return f;
     },
     CardBackupFault::Damaged},
    {"bytes after the end",
     [](Bytes f) {
         f.push_back(0);
         return f;
     },
     CardBackupFault::Damaged},
};

TEST(CardBackupTest, DamagedTruncatedAndForeignFilesAreRefused) {
    const Bytes good = encodeCardBackup(sampleCard());
    for (const FaultCase& c : kFaultCases) {
        const DecodedCardBackup decoded = decodeCardBackup(c.make(good));
        ASSERT_TRUE(decoded.fault.has_value()) << c.name;
        EXPECT_EQ(*decoded.fault, c.fault) << c.name;
        EXPECT_TRUE(decoded.card.empty()) << c.name;
    }
}

} // namespace
} // namespace trimbelo
