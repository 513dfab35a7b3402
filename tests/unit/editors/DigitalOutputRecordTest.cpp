/*
 * Checks the free functions that read and write a digital output record, without an editor or
 * document. Channel, filter and some further bits share byte 4, so each setter must change its own
 * bits and leave the rest.
 */
#include "editors/digitaloutput/DigitalOutputRecord.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

TEST(DigitalOutputRecord, ChannelAndFilterShareByteFour) {
    SocketSlot slot{};
    writeNewDigitalOutput(3, slot);
    slot[4] = 0x30; // bits the editor never writes
    setDigitalOutputChannel(slot, 9);
    setDigitalOutputFilter(slot, true);
    // 0x30 | 0x09 | 0x80 = 0xB9; clearing the filter and setting channel 15 then gives 0x3F.
    EXPECT_EQ(slot[4], 0xB9);
    setDigitalOutputFilter(slot, false);
    setDigitalOutputChannel(slot, 15);
    EXPECT_EQ(slot[4], 0x3F);
    EXPECT_EQ(digitalOutputChannel(slot), 15);
    EXPECT_FALSE(digitalOutputFilter(slot));
}

TEST(DigitalOutputRecord, DescribesChannelNoteAndFiltering) {
    struct Case {
        std::uint8_t trigger, note;
        const char* text;
    } cases[] = {
        {0x00, 60, "Digital Output - Trigger note is Ch1, C3. (note filtering OFF)"},
        {0x89, 36, "Digital Output - Trigger note is Ch10, C1. (note filtering ON)"},
        {0x00, 0, "Digital Output - Trigger note is Ch1, C-2. (note filtering OFF)"},
        {0x1F, 127, "Digital Output - Trigger note is Ch16, G8. (note filtering ON)"},
    };
    // The trigger byte is poked in directly, so values such as 0x1F, with bit 4 set but not bit 7,
    // can be described as well.
    for (const auto& c : cases) {
        SocketSlot slot{};
        writeNewDigitalOutput(0, slot);
        slot[4] = c.trigger;
        slot[5] = c.note;
        EXPECT_EQ(describeDigitalOutput(slot), c.text);
    }
}

} // namespace
} // namespace trimbelo
