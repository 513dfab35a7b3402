/*
 * Drives AuditionPlayer with note list records and checks which MIDI messages reach a fake sink
 * and how a fake timer is used. A test builds a record, passes levels to playLevel and compares
 * what the sink collected since the last take(). No real time passes: a time-out is played by
 * calling playLevel with kTimeoutCode. The order of levels matters, because the player remembers
 * from one call to the next which blocks are sounding.
 */
#include "audition/AuditionPlayer.h"

#include "FakeMidiSink.h"
#include "RecordBuilders.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using testing::Bytes;
using testing::FakeAuditionTimer;
using testing::FakeMidiSink;
using testing::noteBlock;
using testing::noteListRecord;
using Sent = std::vector<Bytes>;
using namespace std::chrono_literals;

// A chord is three messages in one buffer, and the tests expect it to arrive at the sink as one
// entry, not three.
const Bytes kChordOn{0x90, 60, 100, 0x90, 64, 100, 0x90, 67, 100};
const Bytes kChordOff{0x80, 60, 100, 0x80, 64, 100, 0x80, 67, 100};

struct NoteListPlayerTest : ::testing::Test {
    FakeMidiSink sink;
    FakeAuditionTimer timer;

    // Moves the slider to each position in turn, as the dialog does.
    void slide(AuditionPlayer& player, std::initializer_list<int> positions) {
        // Positions run from 0 to 100 and become levels from 0 to 127 first. Tests that need an
        // exact level call playLevel directly.
        for (int p : positions) {
            player.playLevel(auditionLevel(p));
        }
    }
};

TEST(AuditionLevelTest, SliderPositionsRoundToLevels) {
    // The scale is position times 127 / 100, rounded to nearest: 40 gives 50.8, so 51; 49 gives
    // 62.23, so 62; 50 gives 63.5, so 64. Position 50 is therefore the first one inside a window
    // that starts at level 64.
    EXPECT_EQ(auditionLevel(0), 0);
    EXPECT_EQ(auditionLevel(40), 51);
    EXPECT_EQ(auditionLevel(49), 62);
    EXPECT_EQ(auditionLevel(50), 64);
    EXPECT_EQ(auditionLevel(100), 127);
}

TEST_F(NoteListPlayerTest, ChordWithoutTimeOutPlaysOnceOnEntryAndOnceOnLeaving) {
    // The time-out byte 0x8A is 10 with the top bit set. With that bit set no timer is expected,
    // whereas a plain 10 gives a period of 1000 ms.
    const auto record = noteListRecord(0x23, 0x8A, {{64, 127, kChordOn, kChordOff}});
    AuditionPlayer player(record, nullptr, sink, timer);

    // These become levels 0, 13, 32 and 62, all below the window's lower limit of 64.
    slide(player, {0, 10, 25, 49});
    EXPECT_TRUE(sink.take().empty());
    // Four levels inside the window give a single chord, since the on messages go out on entry and
    // not for each movement.
    slide(player, {50, 70, 100, 60});
    EXPECT_EQ(sink.take(), Sent{kChordOn});
    slide(player, {40, 20, 0});
    EXPECT_EQ(sink.take(), Sent{kChordOff});
    EXPECT_EQ(timer.starts + timer.stops, 0) << "no timer with the time-out off";

    slide(player, {55});
    EXPECT_EQ(sink.take(), Sent{kChordOn}) << "plays again after leaving";
}

TEST_F(NoteListPlayerTest, ChordTimeOutReleasesAndLeavingReleasesAgain) {
    // The time-out counts in tenths of a second, so 10 means 1000 ms.
    const auto record = noteListRecord(0x23, 10, {{64, 127, kChordOn, kChordOff}});
    AuditionPlayer player(record, nullptr, sink, timer);

    slide(player, {50});
    EXPECT_EQ(sink.take(), Sent{kChordOn});
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(timer.period, 1000ms);

    // The time-out sends the off messages and stops the timer, but the block stays marked as
    // sounding. That mark is what keeps further movement inside the window silent, and it is also
    // why leaving sends the off messages a second time.
    player.playLevel(kTimeoutCode);
    EXPECT_EQ(sink.take(), Sent{kChordOff});
    EXPECT_FALSE(timer.running);

    slide(player, {60, 80, 100});
    EXPECT_TRUE(sink.take().empty()) << "still counts as sounding after the time-out";

    slide(player, {30});
    EXPECT_EQ(sink.take(), Sent{kChordOff});
    slide(player, {50});
    EXPECT_EQ(sink.take(), Sent{kChordOn});
}

TEST_F(NoteListPlayerTest, TimeOutWhileSilentSendsNothing) {
    const auto record = noteListRecord(0x23, 10, {{64, 127, kChordOn, kChordOff}});
    AuditionPlayer player(record, nullptr, sink, timer);
    // Nothing has been entered yet, so there is no block to release.
    player.playLevel(kTimeoutCode);
    EXPECT_TRUE(sink.sent.empty());
}

TEST_F(NoteListPlayerTest, DrumSoundsOnEveryEntryAndNothingOnLeaving) {
    // The list of off messages is empty, so leaving the window has nothing to send, yet it must
    // still clear the state or the next entry would stay silent.
    const auto record = noteListRecord(0x20, 0x80, {{64, 127, {0x99, 36, 100}, {}}});
    AuditionPlayer player(record, nullptr, sink, timer);

    slide(player, {0, 50, 80, 20});
    EXPECT_EQ(sink.take(), (Sent{{0x99, 36, 100}}));
    // Position 60 enters, 0 leaves and 100 enters again, which makes two hits from three
    // movements.
    slide(player, {60, 0, 100});
    EXPECT_EQ(sink.take(), (Sent{{0x99, 36, 100}, {0x99, 36, 100}}));
    EXPECT_EQ(timer.starts, 0);
}

TEST_F(NoteListPlayerTest, FourMultipleChordBlocksKeepTheirOwnStates) {
    // Neighbouring windows overlap: 30 to 40 belongs to the first two blocks, 60 to 70 to the
    // second and third, 90 to 100 to the third and fourth. One level can thus start one block,
    // hold another and release a third.
    const auto record = noteListRecord(0x10, 0x8A,
                                       {noteBlock(0, 40, 60), noteBlock(30, 70, 62),
                                        noteBlock(60, 100, 64), noteBlock(90, 127, 65)});
    AuditionPlayer player(record, nullptr, sink, timer);

    player.playLevel(35); // inside the first two windows
    EXPECT_EQ(sink.take(), (Sent{{0x90, 60, 100}, {0x90, 62, 100}}));
    // Level 65 is past the first window, still in the second and newly in the third, so note 60
    // ends, 62 holds without a message and 64 starts.
    player.playLevel(65);
    EXPECT_EQ(sink.take(), (Sent{{0x80, 60, 100}, {0x90, 64, 100}}));
    player.playLevel(66);
    EXPECT_TRUE(sink.take().empty());
    player.playLevel(95);
    EXPECT_EQ(sink.take(), (Sent{{0x80, 62, 100}, {0x90, 65, 100}}));
    // Messages follow block order, not offs before ons: the first block starts again before the
    // third and fourth are released. The second was already released at level 95.
    player.playLevel(20);
    EXPECT_EQ(sink.take(), (Sent{{0x90, 60, 100}, {0x80, 64, 100}, {0x80, 65, 100}}));
}

TEST_F(NoteListPlayerTest, MultipleChordsShareTheTimer) {
    const auto record = noteListRecord(0x10, 5, {noteBlock(0, 40, 60), noteBlock(30, 70, 62)});
    AuditionPlayer player(record, nullptr, sink, timer);

    player.playLevel(35);
    // Both blocks were entered by one level and each starts the shared timer, hence two starts.
    // The value 5 gives 500 ms.
    EXPECT_EQ(timer.starts, 2);
    EXPECT_EQ(timer.period, 500ms);
    // A single time-out releases both blocks, in block order.
    player.playLevel(kTimeoutCode);
    EXPECT_EQ(sink.take(),
              (Sent{{0x90, 60, 100}, {0x90, 62, 100}, {0x80, 60, 100}, {0x80, 62, 100}}));
    EXPECT_FALSE(timer.running);
    // Level 36 is still inside both windows, and both blocks still count as sounding, so neither
    // plays again.
    player.playLevel(36);
    EXPECT_TRUE(sink.take().empty());
}

TEST_F(NoteListPlayerTest, BlocksPastTheFourthAreNotPlayed) {
    const auto record =
        noteListRecord(0x10, 0x8A,
                       {noteBlock(0, 127, 60), noteBlock(0, 127, 61), noteBlock(0, 127, 62),
                        noteBlock(0, 127, 63), noteBlock(0, 127, 64)});
    AuditionPlayer player(record, nullptr, sink, timer);
    player.playLevel(10);
    EXPECT_EQ(sink.take(),
              (Sent{{0x90, 60, 100}, {0x90, 61, 100}, {0x90, 62, 100}, {0x90, 63, 100}}));
}

TEST_F(NoteListPlayerTest, ResetForgetsWhatWasSounding) {
    const auto record = noteListRecord(0x23, 0x8A, {{64, 127, kChordOn, kChordOff}});
    AuditionPlayer player(record, nullptr, sink, timer);
    slide(player, {50});
    // Reset sends nothing itself. The next level inside the window counts as a fresh entry, so the
    // chord goes out twice before its single off.
    player.reset();
    slide(player, {60, 0});
    EXPECT_EQ(sink.take(), (Sent{kChordOn, kChordOn, kChordOff}));
}

TEST_F(NoteListPlayerTest, RecordsOfOtherKindsPlayNothing) {
    SocketSlot controller{0x50, 0x0E, 0x80, 0x00, 0x00, 0xFE, 0x80, 0x00,
                          0x00, 0x00, 0x04, 0xB0, 0x00, 0xFF, 0x01, 0x00};
    SocketSlot digital{0xA0, 0x04, 0x00, 0x00, 0x00, 0x3C};
    SocketSlot empty{};
    auto reserved = noteListRecord(0x23, 0x8A, {{0, 127, kChordOn, kChordOff}});
    // The rest of this record stays a playable chord with a full-range window, so its silence must
    // come from byte 0.
    reserved[0] = 0x33;
    for (const SocketSlot* record : {&controller, &digital, &empty, &reserved}) {
        AuditionPlayer player(*record, nullptr, sink, timer);
        // Both ends of the range, their neighbours, the middle and the time-out are tried, so no
        // window edge can hide a message.
        for (int level : {0, 1, 64, 126, 127, kTimeoutCode}) {
            player.playLevel(level);
        }
    }
    EXPECT_TRUE(sink.sent.empty());
}

TEST_F(NoteListPlayerTest, TruncatedBlockPlaysNothing) {
    // The first block claims more on messages than the record holds.
    auto record = noteListRecord(0x23, 0x8A, {{0, 127, kChordOn, kChordOff}});
    // The on messages really take 9 bytes. With a length that cannot fit, the block is skipped as
    // a whole and not sent in part.
    record[7] = 200;
    AuditionPlayer player(record, nullptr, sink, timer);
    player.playLevel(64);
    EXPECT_TRUE(sink.sent.empty());
}

TEST_F(NoteListPlayerTest, SendFailuresDoNotStopThePlayer) {
    // The fake sink still records what it is given while reporting a failure. The player's state
    // must move on regardless: position 60 does not try the chord again, and leaving still sends
    // the off.
    sink.result = Result::SendDeviceNotOpen;
    const auto record = noteListRecord(0x23, 0x8A, {{64, 127, kChordOn, kChordOff}});
    AuditionPlayer player(record, nullptr, sink, timer);
    slide(player, {50, 60, 0});
    EXPECT_EQ(sink.take(), (Sent{kChordOn, kChordOff}));
}

} // namespace
} // namespace trimbelo
