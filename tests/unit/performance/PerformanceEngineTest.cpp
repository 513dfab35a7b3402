/*
 * Drives the engine with socket levels at chosen times and compares the MIDI that comes out, byte
 * for byte and to the millisecond. A typical test writes raw records into the document's slots,
 * starts the engine, then moves a fake clock and either sets a level or polls. Slot n of the
 * document is played as socket n, both counted from 0. Output is caught twice: the observer stores
 * it in seen with its time, and the fake sink holds what reaches the synthesiser. The two can
 * differ, because a trigger note may be filtered out before the sink.
 */
#include "performance/PerformanceEngine.h"

#include "document/ConfigurationDocument.h"

#include "FakeClock.h"
#include "FakeMidiSink.h"
#include "RecordBuilders.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using testing::Bytes;
using testing::FakeMidiSink;
using testing::noteBlock;
using testing::noteListRecord;
using testing::RangeFields;
using testing::rangeRecord;
using namespace std::chrono_literals;

// One block of output, with its time counted from the fixture's start. Equality covers both
// members, so comparing whole lists checks timing, order and bytes together.
struct Sent {
    std::chrono::milliseconds at;
    Bytes bytes;
    bool operator==(const Sent&) const = default;
};

// Lets a failed comparison print readable values. The int cast keeps a byte from printing as a
// character, and the return to decimal after each byte matters because std::hex would otherwise
// stick to the stream and turn the next time into hex.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
    os << s.at.count() << "ms:";
    for (auto b : s.bytes) {
        os << ' ' << std::hex << int(b) << std::dec;
    }
    return os;
}

class PerformanceEngineTest : public ::testing::Test {
protected:
    // The engine is built on the document before newConfiguration fills it, and tests change slots
    // later still, so it has to work from this same document object.
    PerformanceEngineTest() : engine(doc, sink, clock) {
        newConfiguration(doc);
        // Has to be taken before anything is sent, since the observer subtracts it from the times
        // it is given.
        start = clock.now();
        engine.setObserver([this](Clock::TimePoint at, std::span<const std::uint8_t> bytes) {
            seen.push_back({std::chrono::duration_cast<std::chrono::milliseconds>(at - start),
                            Bytes(bytes.begin(), bytes.end())});
        });
    }

    // Starts the engine and forgets the set-up.
    void begin() {
        // A failed ASSERT here leaves only this helper, not the test that called it, so the test
        // would carry on with an engine that did not start.
        ASSERT_EQ(engine.start(), Result::Success);
        seen.clear();
        sink.take();
    }

    // The clock moves by a step, so the wanted time since start is turned into the distance from
    // now. Times within a test must therefore not go backwards. No poll is made first: setLevel
    // itself has to deal with any time-out that fell due on the way.
    void at(std::chrono::milliseconds t, int socket, int level) {
        clock.advance(start + t - clock.now());
        engine.setLevel(socket, level);
    }

    void pollAt(std::chrono::milliseconds t) {
        clock.advance(start + t - clock.now());
        engine.poll();
    }

    // The sink, clock and document stand before the engine because members are built in this order
    // and destroyed in reverse, so the engine never outlives what it was given.
    FakeMidiSink sink;
    FakeClock clock;
    ConfigurationDocument doc;
    PerformanceEngine engine;
    Clock::TimePoint start;
    std::vector<Sent> seen;
};

TEST_F(PerformanceEngineTest, StartSendsTheProgramMapSetUpFirst) {
    ASSERT_EQ(engine.start(), Result::Success);
    ASSERT_FALSE(sink.sent.empty());
    const Bytes& setup = sink.sent.front();
    // 48 bytes are three for each of the 16 channels, the least that an All Notes Off for every
    // channel takes.
    ASSERT_GE(setup.size(), 48u);
    EXPECT_EQ(Bytes(setup.begin(), setup.begin() + 3), (Bytes{0xB0, 0x7B, 0x00}));
    EXPECT_EQ(seen.front().bytes, setup);
}

// Socket 0 plays a fixed chord while its level is within 64 to 127; socket 8 turns its level into
// a step and plays the matching note. The time-out value 0x80 in both records means that the notes
// are held without limit.
TEST_F(PerformanceEngineTest, ChordAndScalePlayedTogetherInterleaveByTime) {
    doc.slots[0] = noteListRecord(
        0x20, 0x80, {{64, 127, {0x90, 60, 100, 0x90, 64, 100}, {0x80, 60, 0, 0x80, 64, 0}}});
    doc.slots[8] = rangeRecord(RangeFields{.code = 0x50, .timeout = 0x80});
    begin();

    at(0ms, 0, 127);
    at(100ms, 8, 64);  // x = 128: step 3, note 63
    at(150ms, 8, 64);  // same step: nothing
    at(200ms, 8, 100); // x = 200: step 6, note 66
    at(300ms, 0, 0);
    at(400ms, 8, 0);

    // Each new step of the range socket first ends the old note, then starts the new one. On the
    // first step no note has been played yet, and the note-off goes out for note 0. Level 0 leaves
    // the window, so at 400 ms only the note-off for 66 follows.
    const std::vector<Sent> expected = {
        {0ms, {0x90, 60, 100, 0x90, 64, 100}},
        {100ms, {0x80, 0, 0x64}},
        {100ms, {0x90, 63, 0x64}},
        {200ms, {0x80, 63, 0x64}},
        {200ms, {0x90, 66, 0x64}},
        {300ms, {0x80, 60, 0, 0x80, 64, 0}},
        {400ms, {0x80, 66, 0x64}},
    };
    EXPECT_EQ(seen, expected);
    // One send for each observed block: the sink got nothing more and nothing less.
    EXPECT_EQ(sink.sent.size(), expected.size());
}

TEST_F(PerformanceEngineTest, TimeOutOfOneSocketLeavesTheOtherSounding) {
    doc.slots[0] = noteListRecord(0x20, 10, {noteBlock(64, 127, 60)}); // 1 s time-out
    doc.slots[1] = noteListRecord(0x21, 0x80, {noteBlock(64, 127, 72)});
    begin();

    at(0ms, 0, 127);
    at(500ms, 1, 127);
    // The time-out counts tenths of a second from the press, so 10 set at 0 ms falls due at 1000
    // ms. Socket 1 has none and adds no deadline.
    EXPECT_EQ(engine.nextDeadline(), start + 1000ms);
    pollAt(999ms);
    EXPECT_EQ(seen.size(), 2u);
    pollAt(1200ms);

    ASSERT_EQ(seen.size(), 3u);
    // The poll came at 1200 ms, but the note-off carries the time it was due. A late poll thus
    // does not shift the recorded performance.
    EXPECT_EQ(seen[2], (Sent{1000ms, {0x80, 60, 100}}));
    EXPECT_FALSE(engine.isLit(0));
    EXPECT_TRUE(engine.isLit(1));
    EXPECT_FALSE(engine.nextDeadline());

    // Leaving the window after the time-out sends the note-offs once more, as the box does.
    at(1300ms, 0, 0);
    at(1400ms, 1, 0);
    EXPECT_EQ(seen[3], (Sent{1300ms, {0x80, 60, 100}}));
    EXPECT_EQ(seen[4], (Sent{1400ms, {0x80, 72, 100}}));
}

// A time-out of 5 falls due at 500 ms, yet nothing polls before the level change at 800 ms.
// setLevel must send the overdue note-off first, stamped 500 ms, or the output would no longer run
// in time order.
TEST_F(PerformanceEngineTest, TimeOutDueBeforeALevelChangeGoesOutFirst) {
    doc.slots[0] = noteListRecord(0x20, 5, {noteBlock(64, 127, 60)});
    doc.slots[1] = noteListRecord(0x21, 0x80, {noteBlock(64, 127, 72)});
    begin();
    at(0ms, 0, 127);
    at(800ms, 1, 127); // no poll in between
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], (Sent{500ms, {0x80, 60, 100}}));
    EXPECT_EQ(seen[2], (Sent{800ms, {0x90, 72, 100}}));
}

TEST_F(PerformanceEngineTest, SocketLevelReferencesTakeTheProportionalSocketsLevel) {
    // Socket 10 (proportional 2) plays its note with the level of proportional socket 1
    // as velocity, and a selector that names no socket as 100.
    doc.slots[9] =
        rangeRecord(RangeFields{.code = 0x51,
                                .timeout = 0x80,
                                .on = {0x90, 0xFF, 0x01, 0xFF, 0x10, 0xB0, 0x07, 0xFF, 0x19},
                                .off = {0x80, 0xFF, 0x00, 0xFF, 0x11}});
    begin();
    // Socket 8 sends nothing here, but its level is remembered for socket 9 to refer to.
    at(0ms, 8, 37);
    at(10ms, 9, 64);
    at(20ms, 9, 0);
    // In the record, 0xFF says that the next byte selects a value. 0x01 gives the new note (63)
    // and 0x00 the one before it (0 at first, then 63). 0x10 and 0x11 give the levels of the first
    // and second proportional sockets: 37, and 64 falling to 0. 0x19 names no socket, so
    // controller 7 gets 100.
    const std::vector<Sent> expected = {
        {10ms, {0x80, 0, 64}},
        {10ms, {0x90, 63, 37, 0xB0, 0x07, 100}},
        {20ms, {0x80, 63, 0}},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(PerformanceEngineTest, ControllerLevelsMapToTheRange) {
    struct Case {
        const char* name;
        std::uint8_t flags;
        std::uint8_t stepCount;
        std::uint8_t firstStep;
        int level;
        // No value means that the level must send nothing.
        std::optional<std::uint8_t> value;
    };
    // With 40 steps from 20, level 64 lies about halfway, at step 20, and gives 40, while level 1
    // is still on step 0 and gives 20. With flag 0x01 the values run downwards, so the low level 2
    // gives the high value 126.
    const Case cases[] = {
        {"full range, middle", 0x00, 128, 0, 64, 64},
        {"full range, near the top", 0x00, 128, 0, 126, 126},
        {"full range, level 0 is below the window", 0x00, 128, 0, 0, std::nullopt},
        {"20 to 59", 0x00, 40, 20, 64, 20 + 20},
        {"20 to 59, low", 0x00, 40, 20, 1, 20},
        {"falling", 0x01, 128, 0, 2, 126},
        {"falling, middle", 0x01, 128, 0, 64, 64},
    };
    for (const Case& c : cases) {
        doc.slots[10] =
            rangeRecord(RangeFields{.code = 0x52,
                                    .timeout = 0x80,
                                    .flags = c.flags,
                                    .levelLow = 0,
                                    .levelHigh = 254,
                                    .stepCount = c.stepCount,
                                    .firstStep = c.firstStep,
                                    .on = {0xB0, 0x07, 0xFF, 0x01, 0xB2, 0x07, 0xFF, 0x01},
                                    .off = {}});
        // Each row replaces the record, so the engine is started again, which also empties seen.
        begin();
        engine.setLevel(10, c.level);
        if (c.value) {
            ASSERT_EQ(seen.size(), 1u) << c.name;
            // The record holds two controller messages on different channels with the same
            // selector; both must carry the value, in one block.
            EXPECT_EQ(seen[0].bytes, (Bytes{0xB0, 0x07, *c.value, 0xB2, 0x07, *c.value})) << c.name;
            EXPECT_TRUE(engine.isLit(10)) << c.name;
        } else {
            EXPECT_TRUE(seen.empty()) << c.name;
        }
        // The same value again sends nothing.
        seen.clear();
        engine.setLevel(10, c.level);
        EXPECT_TRUE(seen.empty()) << c.name;
    }
}

TEST_F(PerformanceEngineTest, AllNotesOffOnSixteenChannelsSilencesEverySocket) {
    doc.slots[0] = noteListRecord(0x20, 10, {noteBlock(64, 127, 60)});
    begin();
    at(0ms, 0, 127);
    seen.clear();
    engine.allNotesOff();
    ASSERT_EQ(seen.size(), 1u);
    Bytes expected;
    for (std::uint8_t c = 0; c < 16; ++c) {
        expected.insert(expected.end(), {static_cast<std::uint8_t>(0xB0 + c), 0x7B, 0x00});
    }
    EXPECT_EQ(seen[0].bytes, expected);
    EXPECT_FALSE(engine.isLit(0));
    // The press had set a time-out for 1000 ms. It is dropped as well, or a stray note-off would
    // follow later.
    EXPECT_FALSE(engine.nextDeadline());
    // Pressed again, the chord plays again.
    at(10ms, 0, 0);
    // The level has to go down first, so that this counts as a new press.
    at(20ms, 0, 127);
    EXPECT_EQ(seen.back(), (Sent{20ms, {0x90, 60, 100}}));
}

// Levels and polls have no effect until the engine is started, but All Notes Off must work at
// once, so that hanging notes can be silenced at any time.
TEST_F(PerformanceEngineTest, BeforeStartOnlyAllNotesOffGoesOut) {
    engine.setLevel(0, 127);
    engine.poll();
    EXPECT_TRUE(sink.sent.empty());
    engine.allNotesOff();
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].size(), 48u);
    EXPECT_FALSE(engine.isLit(0));
}

TEST_F(PerformanceEngineTest, DigitalOutputLightsWhileItsTriggerNoteSounds) {
    doc.slots[0] = noteListRecord(0x20, 0x80, {{64, 127, {0x92, 36, 100}, {0x82, 36, 0}}});
    doc.slots[1] = noteListRecord(0x21, 0x80, {noteBlock(64, 127, 60)});
    const Bytes digital{0xA2, 0x04, 0x00, 0x00, 0x02, 36}; // channel 3, note 36
    // Only the first six bytes are replaced; the rest of the slot keeps what newConfiguration put
    // there.
    std::copy(digital.begin(), digital.end(), doc.slots[2].begin());

    for (const bool filter : {false, true}) {
        // The low bits of this byte hold the trigger's channel, 2 for channel 3, and the top bit
        // turns the filter on.
        doc.slots[2][4] = filter ? 0x82 : 0x02;
        begin();
        EXPECT_FALSE(engine.isLit(2));
        engine.setLevel(1, 127);
        EXPECT_FALSE(engine.isLit(2)) << "another note";
        engine.setLevel(0, 127);
        EXPECT_TRUE(engine.isLit(2));
        EXPECT_TRUE(engine.isLit(0));
        engine.setLevel(0, 0);
        EXPECT_FALSE(engine.isLit(2));

        // Filtered, the trigger note never reaches the synthesiser.
        const auto out = sink.take();
        // Unfiltered, the sink holds the note of socket 1 and then the trigger's note-on and
        // note-off. Filtered, only the first remains, although the output lit in both rounds.
        ASSERT_EQ(out.size(), filter ? 1u : 3u) << filter;
        EXPECT_EQ(out[0], (Bytes{0x90, 60, 100}));
        if (!filter) {
            EXPECT_EQ(out[1], (Bytes{0x92, 36, 100}));
            EXPECT_EQ(out[2], (Bytes{0x82, 36, 0}));
        }
        // Releases socket 1 so that the next round starts with it down; begin() then throws the
        // note-off away.
        engine.setLevel(1, 0);
    }
}

TEST_F(PerformanceEngineTest, SwitchedAndProportionalSocketsLightWhileTheySound) {
    doc.slots[0] = noteListRecord(0x20, 0x80, {noteBlock(64, 127, 60)});
    doc.slots[8] = rangeRecord(RangeFields{.code = 0x50, .timeout = 0x80});
    begin();
    for (int s = 0; s < kSocketCount; ++s) {
        EXPECT_FALSE(engine.isLit(s)) << s;
    }
    engine.setLevel(0, 127);
    engine.setLevel(8, 64);
    EXPECT_TRUE(engine.isLit(0));
    EXPECT_TRUE(engine.isLit(8));
    EXPECT_EQ(engine.level(8), 64);
    engine.setLevel(8, 0);
    EXPECT_FALSE(engine.isLit(8));
    EXPECT_TRUE(engine.isLit(0));
}

} // namespace
} // namespace trimbelo
