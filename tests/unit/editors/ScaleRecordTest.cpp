/*
 * Tests the functions that turn scale settings into the bytes of a slot, read them back and put
 * them into words. scaleIndexRange() maps a range of notes to positions in a scale's table, and
 * the record stores the first index and a note count, not the notes themselves. The reader is also
 * given altered bytes, since it must refuse what is no scale and cut back a count that runs past
 * the table.
 */
#include "editors/scale/ScaleRecord.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

// Starts from a zeroed slot, so bytes behind the record stay 0 unless a test sets them.
SocketSlot writtenScale(const ScaleRecordFields& fields, int socket = 8) {
    SocketSlot slot{};
    writeScaleRecord(socket, fields, slot);
    return slot;
}

TEST(ScaleRecord, IndexRangeFollowsTheKey) {
    // Chromatic in key 5: the same notes 60-83 play from index 55.
    const auto chromatic = scaleIndexRange(0, 5, 60, 83);
    ASSERT_TRUE(chromatic);
    // The key is added to the table's note: 55 + 5 = 60 and 78 + 5 = 83.
    EXPECT_EQ(chromatic->first, 55);
    EXPECT_EQ(chromatic->last, 78);
    // Major in D over 60-72: 61 ... 71, index 20 to 26.
    const auto major = scaleIndexRange(1, 2, 60, 72);
    ASSERT_TRUE(major);
    EXPECT_EQ(major->first, 20);
    EXPECT_EQ(major->last, 26);
    // Arpeggio Major holds no note from 61 to 63; nor does any scale above its top.
    EXPECT_FALSE(scaleIndexRange(8, 0, 61, 63));
    EXPECT_FALSE(scaleIndexRange(1, 0, 109, 120));
    // Scale 8 has notes between 24 and 108, so the empty result here comes from the scale number
    // 16.
    EXPECT_FALSE(scaleIndexRange(16, 0, 24, 108));
}

TEST(ScaleRecord, DescribesTheExamples) {
    ScaleRecordFields major;
    major.scale = 1;
    major.key = 2;
    major.firstIndex = 20;
    major.noteCount = 7;
    EXPECT_EQ(describeScale(major), "Major Scale in D, on Channel 1, from note C#/Db3 to B3");

    ScaleRecordFields controlled;
    controlled.velocity.controlled = true;
    // Counted from 0, so 2 appears as socket 3 in the text.
    controlled.velocity.controllingSocket = 2;
    EXPECT_EQ(describeScale(controlled), "Chromatic Scale in C, on Channel 1, from note C3 to "
                                         "B4 - velocity controlled by socket 3");
}

TEST(ScaleRecord, ReadsBackWhatItWrites) {
    ScaleRecordFields f;
    f.levelLow = 9;
    f.levelHigh = 200;
    f.scale = 4;
    f.key = 7;
    f.firstIndex = 3;
    f.noteCount = 10;
    f.channel = 15;
    f.velocity.controlled = true;
    f.velocity.controllingSocket = 7;
    f.timeoutOn = true;
    f.timeoutValue = 35;
    f.decreasing = true;
    const auto back = readScaleRecord(writtenScale(f, 13));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->levelLow, 9);
    EXPECT_EQ(back->levelHigh, 200);
    EXPECT_EQ(back->scale, 4);
    EXPECT_EQ(back->key, 7);
    EXPECT_EQ(back->firstIndex, 3);
    EXPECT_EQ(back->noteCount, 10);
    EXPECT_EQ(back->channel, 15);
    EXPECT_TRUE(back->velocity.controlled);
    EXPECT_EQ(back->velocity.controllingSocket, 7);
    // The controlling socket takes the place of the velocity in the record, so the reader gives
    // 100 instead.
    EXPECT_EQ(back->velocity.velocity, 100);
    EXPECT_TRUE(back->timeoutOn);
    EXPECT_EQ(back->timeoutValue, 35);
    EXPECT_TRUE(back->decreasing);
}

TEST(ScaleRecord, ForeignRecordsStayInsideTheTable) {
    SocketSlot slot = writtenScale({});
    slot[8] = 16; // no such scale
    EXPECT_FALSE(readScaleRecord(slot));
    slot[8] = 8; // Arpeggio Major, 22 entries
    slot[7] = 22;
    EXPECT_FALSE(readScaleRecord(slot)) << "first step past the end";
    slot[7] = 20;
    // 200 steps from index 20 would end at 219. The table ends at 21, so two notes remain.
    slot[6] = 200;
    auto cut = readScaleRecord(slot);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->lastIndex(), 21) << "steps cut at the scale's last note";
    // A count of 0 is raised to 1, which keeps lastIndex() from falling below the first index.
    slot[6] = 0;
    cut = readScaleRecord(slot);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->noteCount, 1);

    // A user sequence or a controller record.
    SocketSlot sequence = writtenScale({});
    sequence[8] = 0x41;
    EXPECT_FALSE(readScaleRecord(sequence));
    SocketSlot controller = writtenScale({});
    controller[11] = 0xB0;
    EXPECT_FALSE(readScaleRecord(controller));
}

TEST(ScaleRecord, ShortRecordReadsNothingBehindIt) {
    SocketSlot slot = writtenScale({});
    slot[1] = 10; // ends at byte 11: the velocity bytes are not part of it
    // A controlled record has 0xFF at byte 14. The reader must go by the stored length, so it
    // reports no control and a velocity of 0.
    slot[14] = 0xFF;
    const auto f = readScaleRecord(slot);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->velocity.controlled);
    EXPECT_EQ(f->velocity.velocity, 0);
}

} // namespace
} // namespace trimbelo
