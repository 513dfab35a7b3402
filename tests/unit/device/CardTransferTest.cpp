/*
 * Moves card images block by block through a BoxConnection to a VirtualBox and back. A write fills
 * the area behind the card's 16-byte header and ends by sending the first block again, while a
 * read fetches the same area once. The tests look at the progress calls, the card memory and the
 * reply check that a failed transfer returns.
 */
#include "FakeClock.h"

#include "device/BoxConnection.h"
#include "device/CardLayout.h"
#include "device/CardTransfer.h"
#include "device/VirtualBox.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace trimbelo {
namespace {

class CardTransferTest : public ::testing::Test {
protected:
    // Members are built in this order, and the box needs the clock, and the connection needs both.
    FakeClock clock;
    VirtualBox vbox{clock, kCardSize4Kbit};
    BoxConnection box{vbox, clock};
};

TEST_F(CardTransferTest, WriteFillsTheAreaAndReadsItBackWithProgress) {
    std::vector<std::uint8_t> image(kImageBufferSize, 0);
    for (std::size_t i = 0; i < 496; ++i) {
        // The sum wraps at 256, so byte 0 is 0xF0 and byte 3 is 0x05. Neighbouring 16-byte blocks
        // differ, so two swapped ones would show.
        image[i] = static_cast<std::uint8_t>(i * 7 + 0xF0);
    }
    std::vector<std::pair<int, int>> steps;
    ASSERT_EQ(
        writeImage(box, kSizeCode4Kbit, image, [&](int n, int m) { steps.emplace_back(n, m); })
            .result,
        Result::Success);
    // 496 bytes make 31 blocks, and the first block's rewrite is the 32nd step. The read below has
    // no such step and reports 31.
    ASSERT_EQ(steps.size(), 32u);
    EXPECT_EQ(steps.front(), std::make_pair(1, 32));
    EXPECT_EQ(steps.back(), std::make_pair(32, 32));
    const Bytes card = vbox.cardMemory();
    EXPECT_TRUE(std::equal(card.begin() + 16, card.end(), image.begin()));
    EXPECT_EQ(card[2], kSizeByte4Kbit); // header untouched

    std::vector<std::uint8_t> back(512, 0);
    steps.clear();
    ASSERT_EQ(readImage(box, kSizeCode4Kbit, back, [&](int n, int m) { steps.emplace_back(n, m); })
                  .result,
              Result::Success);
    EXPECT_EQ(steps.size(), 31u);
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + 496, image.begin()));
    // A buffer one byte shorter than the 496-byte area is refused.
    EXPECT_EQ(readImage(box, kSizeCode4Kbit, std::span(back).first(495)).result, Result::Failed);
}

TEST_F(CardTransferTest, FailureOnTheLastBlockLeavesNoConfigurationMark) {
    std::vector<std::uint8_t> image(kImageBufferSize, 0);
    image[0] = 0xF0;
    VirtualBoxFaults f;
    f.cardRemovedAtTransfer = writeImageBlocks(kSizeCode4Kbit); // the first block's rewrite
    vbox.setFaults(f);
    const ReplyCheck failure = writeImage(box, kSizeCode4Kbit, image);
    EXPECT_EQ(failure.result, Result::ReplyDeviceError);
    EXPECT_EQ(failure.deviceErrorByte, kErrorCardRemoved);
    // Byte 16 is where image[0] belongs. It gets 0xF0 only with the last transfer, so a write cut
    // short there leaves 0xFF.
    EXPECT_EQ(vbox.cardMemory()[16], 0xFF);
}

TEST_F(CardTransferTest, TransferStopsAtTheFirstFailure) {
    VirtualBoxFaults f;
    f.cardStopsAtTransfer = 5;
    vbox.setFaults(f);
    std::vector<std::uint8_t> back(512, 0);
    int blocks = 0;
    const ReplyCheck failure =
        readImage(box, kSizeCode4Kbit, back, [&](int n, int) { blocks = n; });
    EXPECT_EQ(failure.result, Result::ReplyDeviceError);
    EXPECT_EQ(failure.deviceErrorByte, kErrorCardNotResponding);
    EXPECT_EQ(blocks, 4);
    // Four good blocks and the failing one make five: a device error is not followed by a resend.
    EXPECT_EQ(vbox.requestsReceived(), 5);
}

} // namespace
} // namespace trimbelo
