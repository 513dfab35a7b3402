/*
 * Checks the functions beneath the controller editor on plain slots, without a document or a
 * model. Fields are written to a record and read back, damaged or foreign records are read to see
 * which values are corrected or refused, and the range and description helpers are tested alone.
 * Reading gives an optional result that is empty when the record is not a controller.
 */
#include "editors/controller/ControllerRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace trimbelo {
namespace {

NameList numberedControllers() {
    NameList list;
    for (int k = 0; k < kNameCount; ++k) {
        list.names[static_cast<std::size_t>(k)] = "Controller " + std::to_string(k + 1);
    }
    list.count = kNameCount;
    return list;
}

// Starts from a zeroed slot, so bytes that the writer does not set are 0. With default fields the
// record has one message, for channel 0.
SocketSlot written(const ControllerRecordFields& f, int socket = 8) {
    SocketSlot slot{};
    writeControllerRecord(socket, f, slot);
    return slot;
}

TEST(ControllerRecord, SlidersKeepLowestBelowHighest) {
    struct Case {
        int lowest, highest, wantLowest, wantHighest;
    } cases[] = {
        {0, 127, 0, 127}, {0, 0, 0, 1},      {127, 127, 126, 127},
        {90, 40, 39, 40}, {-5, 300, 0, 127}, {50, 50, 49, 50},
    };
    // Both ends are brought into 0 to 127 first, as -5 and 300 show. If they then meet or cross,
    // the highest stays and the lowest drops just below it: 90 and 40 become 39 and 40. At a
    // highest of 0 there is no room below, so the result is 0 and 1.
    for (const auto& c : cases) {
        int lo = c.lowest;
        int hi = c.highest;
        orderControllerRange(lo, hi);
        EXPECT_EQ(lo, c.wantLowest) << c.lowest << ".." << c.highest;
        EXPECT_EQ(hi, c.wantHighest) << c.lowest << ".." << c.highest;
    }
}

TEST(ControllerRecord, ReadsEveryKindBack) {
    for (auto kind : {ControllerMessageKind::Aftertouch, ControllerMessageKind::PitchBend,
                      ControllerMessageKind::Controller}) {
        ControllerRecordFields f;
        f.kind = kind;
        // The other kinds have no place for a controller number and read back as 0.
        f.controllerNumber = kind == ControllerMessageKind::Controller ? 74 : 0;
        // Deliberately unsorted, since the order has to survive.
        f.channels = {15, 0, 7};
        f.lowest = 20;
        f.highest = 90;
        f.falling = true;
        f.levelLow = 3;
        f.levelHigh = 250;
        const auto back = readControllerRecord(written(f, 15));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->kind, kind);
        EXPECT_EQ(back->channels, (std::vector<int>{15, 0, 7}));
        EXPECT_EQ(back->controllerNumber, f.controllerNumber);
        EXPECT_EQ(back->lowest, 20);
        EXPECT_EQ(back->highest, 90);
        EXPECT_TRUE(back->falling);
        EXPECT_EQ(back->levelLow, 3);
        EXPECT_EQ(back->levelHigh, 250);
    }
}

TEST(ControllerRecord, ForeignRecordsAreReadWithinBounds) {
    // 61 templates claimed, the record cut at the slot: at most sixteen distinct channels.
    SocketSlot slot{};
    slot[0] = 0x50;
    slot[1] = 255;
    slot[6] = 0;   // stepCount 0: highest would be below lowest
    slot[7] = 200; // lowest past 127
    slot[10] = 244;
    // The places 11, 15, 19 and so on, divided by 4, count up by one, so the 61 messages run
    // through all sixteen channels several times.
    for (std::size_t at = 11; at + 3 < slot.size(); at += 4) {
        slot[at] = static_cast<std::uint8_t>(0xB0 | ((at / 4) % 16));
        slot[at + 1] = 0xFF; // not a controller number
    }
    const auto f = readControllerRecord(slot);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->channels.size(), 16u);
    EXPECT_EQ(f->controllerNumber, 0);
    // The stored start of 200 lies past the end, so the range settles at the topmost pair that
    // keeps lowest below highest.
    EXPECT_EQ(f->lowest, 126);
    EXPECT_EQ(f->highest, 127);

    SocketSlot repeated = written({});
    // A second message is put over the old off length in byte 15. The message length therefore
    // doubles to 8 and the record length grows by 4 to 18, or the reader would stop before the
    // repeat.
    repeated[10] = 8;
    repeated[15] = 0xB0; // channel 1 twice
    repeated[16] = 0;
    repeated[17] = 0xFF;
    repeated[18] = 0x01;
    repeated[1] = 18;
    EXPECT_EQ(readControllerRecord(repeated)->channels, (std::vector<int>{0}));

    SocketSlot scale = written({});
    // A note-on status is none of the three message kinds, so the record is refused although its
    // first byte is unchanged.
    scale[11] = 0x90;
    EXPECT_FALSE(readControllerRecord(scale));
}

TEST(ControllerRecord, DescribesNameRangeAndChannels) {
    const NameList names = numberedControllers();
    ControllerRecordFields f;
    f.controllerNumber = 7;
    f.channels = {0, 2};
    EXPECT_EQ(describeController(f, names),
              "Controller - Controller 8, Range - 0 to 127, Channel(s) - 1, 3");

    // The name comes from the list whatever the kind; a number past the list names nothing.
    f.kind = ControllerMessageKind::PitchBend;
    f.channels = {2, 0};
    f.lowest = 10;
    f.highest = 20;
    EXPECT_EQ(describeController(f, names),
              "Controller - Controller 8, Range - 10 to 20, Channel(s) - 3, 1");
    NameList shortList = names;
    // Number 7 is past the five valid names, so the name is left blank while the separators stay.
    shortList.count = 5;
    EXPECT_EQ(describeController(f, shortList),
              "Controller - , Range - 10 to 20, Channel(s) - 3, 1");
}

} // namespace
} // namespace trimbelo
