/*
 * Checks how AuditionPlayer turns a slider level into a step and the step into a note, for scale
 * records and for user sequence records that read their notes from a block. It also checks
 * buildTemplateGroup, which fills current and previous values into message templates. A level is
 * doubled into x, x is placed in the record's window, and a change of step sends an off for the
 * previous note and then an on for the new one. Note and step are remembered between calls, so the
 * expected messages depend on the whole series of levels.
 */
#include "audition/AuditionPlayer.h"
#include "audition/MessageTemplates.h"

#include "FakeMidiSink.h"
#include "RecordBuilders.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using testing::Bytes;
using testing::FakeAuditionTimer;
using testing::FakeMidiSink;
using testing::RangeFields;
using testing::rangeRecord;
using Sent = std::vector<Bytes>;
using namespace std::chrono_literals;

// These two build the messages expected at the sink; 0x64 follows the note in both, so only status
// and note differ.
Bytes on(std::uint8_t note) {
    return {0x90, note, 0x64};
}
Bytes off(std::uint8_t note) {
    return {0x80, note, 0x64};
}

TEST(MessageTemplatesTest, ValueReferencesAreFilledIn) {
    struct Case {
        const char* name;
        Bytes templates;
        std::optional<std::uint8_t> current;
        Bytes expected;
    };
    // FF starts a two-byte reference, and the byte after it selects the value: 01 the current
    // note, 00 the previous one, 12 and 1F the socket level. A reference without a value adds no
    // byte, so 80 FF 01 64 shrinks to 80 64. An unknown selector vanishes together with its FF,
    // and so does an FF at the very end.
    const Case cases[] = {
        {"current note", {0x90, 0xFF, 0x01, 0x64}, 63, {0x90, 63, 0x64}},
        {"previous note and socket level", {0x80, 0xFF, 0x00, 0xFF, 0x12}, 63, {0x80, 60, 100}},
        {"highest socket selector", {0xB0, 0x07, 0xFF, 0x1F}, 63, {0xB0, 0x07, 100}},
        {"no current value",
         {0x80, 0xFF, 0x01, 0x64, 0x80, 0xFF, 0x00, 0x64},
         std::nullopt,
         {0x80, 0x64, 0x80, 60, 0x64}},
        {"unknown selector", {0x90, 0xFF, 0x02, 0x64}, 63, {0x90, 0x64}},
        {"reference cut at the end", {0x90, 0x3C, 0xFF}, 63, {0x90, 0x3C}},
        {"empty", {}, 63, {}},
    };
    for (const Case& c : cases) {
        // The 60 is the previous value, which selector 00 picks up.
        EXPECT_EQ(buildTemplateGroup(c.templates, 60, c.current), c.expected) << c.name;
    }
}

struct RangePlayerTest : ::testing::Test {
    FakeMidiSink sink;
    FakeAuditionTimer timer;
};

TEST_F(RangePlayerTest, ScaleStepChangesSendOffThenOn) {
    const auto record = rangeRecord({}); // levels 5-254, 8 steps from chromatic note 60
    AuditionPlayer player(record, nullptr, sink, timer);

    player.playLevel(auditionLevel(50)); // x = 128: step 3
    EXPECT_EQ(sink.take(), (Sent{off(0), on(63)})) << "the previous note starts at 0";
    player.playLevel(65); // x = 130, still step 3
    EXPECT_TRUE(sink.take().empty());
    player.playLevel(70); // x = 140: step 4
    EXPECT_EQ(sink.take(), (Sent{off(63), on(64)}));
    // x = 4 lies below the lower limit of 5. Going out releases the note once, and moving about
    // outside sends nothing more.
    player.playLevel(2); // x = 4, outside the window
    EXPECT_EQ(sink.take(), Sent{off(64)});
    player.playLevel(1);
    EXPECT_TRUE(sink.take().empty());
    // Leaving forgets the step but not the previous note, so coming back to the same step sends
    // off(64) once more before on(64).
    player.playLevel(70);
    EXPECT_EQ(sink.take(), (Sent{off(64), on(64)})) << "the step was forgotten on leaving";
    EXPECT_EQ(timer.starts + timer.stops, 0);
}

TEST_F(RangePlayerTest, ReversedScalePlaysItsTopStepNearTheBottom) {
    RangeFields f;
    // Bit 0 of the flags reverses the direction, making x = 256 - 2 * level. Level 2 gives 252, in
    // the top step, while the two ends of the slider give 256 and 2, both outside the window of 5
    // to 254.
    f.flags = 0xC1;
    const auto record = rangeRecord(f);
    AuditionPlayer player(record, nullptr, sink, timer);

    player.playLevel(2); // x = 252: step 7
    EXPECT_EQ(sink.take(), (Sent{off(0), on(67)}));
    player.playLevel(0); // x = 256: outside
    EXPECT_EQ(sink.take(), Sent{off(67)});
    player.playLevel(127); // x = 2: outside
    EXPECT_TRUE(sink.take().empty());
}

TEST_F(RangePlayerTest, ScaleTimeOutKeepsTheStepInBothDirections) {
    // The player is new in each pass but the sink is shared, so a pass has to end with everything
    // taken.
    for (const std::uint8_t flags : {0x00, 0x01}) {
        RangeFields f;
        f.timeout = 10;
        f.flags = flags;
        const auto record = rangeRecord(f);
        AuditionPlayer player(record, nullptr, sink, timer);
        // The same x in both directions, so the same steps play.
        const auto level = [&](int forward) { return flags != 0 ? 128 - forward : forward; };

        player.playLevel(level(64)); // x = 128: step 3
        EXPECT_EQ(sink.take(), (Sent{off(0), on(63)})) << int{flags};
        EXPECT_TRUE(timer.running);
        EXPECT_EQ(timer.period, 1000ms);

        // The time-out releases the note but keeps the step as current, so level 65 in the same
        // step stays silent and only a new step plays.
        player.playLevel(kTimeoutCode);
        EXPECT_EQ(sink.take(), Sent{off(63)}) << int{flags};
        EXPECT_FALSE(timer.running);

        player.playLevel(level(65)); // x = 130: same step
        EXPECT_TRUE(sink.take().empty()) << int{flags};

        // The off for 63 goes out again although the time-out already sent it, because a step
        // change releases the previous note without asking whether it still sounds.
        player.playLevel(level(72)); // x = 144: step 4 plays at once
        EXPECT_EQ(sink.take(), (Sent{off(63), on(64)})) << int{flags};
        EXPECT_TRUE(timer.running);
    }
}

TEST_F(RangePlayerTest, ScaleLeavesAfterTimeOutSendsTheOffAgain) {
    RangeFields f;
    f.timeout = 10;
    const auto record = rangeRecord(f);
    AuditionPlayer player(record, nullptr, sink, timer);
    player.playLevel(64);
    player.playLevel(kTimeoutCode);
    // Throws away the messages for the note and its time-out, so that the next check sees just
    // what leaving sends.
    sink.take();
    player.playLevel(0);
    EXPECT_EQ(sink.take(), Sent{off(63)});
}

TEST_F(RangePlayerTest, ScaleNotesComeFromTheTableWithTheKey) {
    RangeFields f;
    f.noteTable = 8; // Arpeggio Major: 24, 28, 31, 36, ...
    // The first step shifts the place in the table, and the transpose is added to the note found
    // there: step 0 reads entry 3, 36 + 2 = 38, and step 2 reads entry 5, 43 + 2 = 45.
    f.firstStep = 3;
    f.stepCount = 4;
    f.transpose = 2;
    const auto record = rangeRecord(f);
    AuditionPlayer player(record, nullptr, sink, timer);
    player.playLevel(10); // x = 20: step 0, entry 3 = 36
    player.playLevel(70); // x = 140: step 2, entry 5 = 43
    EXPECT_EQ(sink.take(), (Sent{off(0), on(38), off(38), on(45)}));
}

TEST_F(RangePlayerTest, ScaleLookupsOutsideTheTableAreSilent) {
    struct Case {
        const char* name;
        std::uint8_t noteTable;
        std::uint8_t firstStep;
        std::uint8_t transpose;
    };
    // Each case fails at a different stage: no such scale, an entry beyond the scale's last one
    // (index 21), or a note that does not fit in MIDI, as 124 + 11 = 135.
    const Case cases[] = {
        {"scale number 16", 16, 0, 0},
        {"scale number 0x3F", 0x3F, 0, 0},
        {"steps past the end of the scale", 8, 22, 0}, // 22 entries
        {"note past 127", 0, 124, 11},
    };
    for (const Case& c : cases) {
        RangeFields f;
        f.noteTable = c.noteTable;
        f.firstStep = c.firstStep;
        f.transpose = c.transpose;
        const auto record = rangeRecord(f);
        AuditionPlayer player(record, nullptr, sink, timer);
        // Nine levels move x by 18, less than the width of one of the eight steps, so no step is
        // skipped.
        for (int level = 0; level <= 127; level += 9) {
            player.playLevel(level);
        }
        EXPECT_TRUE(sink.take().empty()) << c.name;
    }
}

TEST_F(RangePlayerTest, ScaleInWindowRangeLimitsAreStrict) {
    RangeFields f;
    f.levelLow = 20;
    f.levelHigh = 100;
    const auto record = rangeRecord(f);
    AuditionPlayer player(record, nullptr, sink, timer);
    // An x equal to either limit counts as outside, so 20 and 100 are silent and 22 is the first x
    // that plays.
    player.playLevel(10); // x = 20 = levelLow
    player.playLevel(50); // x = 100 = levelHigh
    EXPECT_TRUE(sink.sent.empty());
    player.playLevel(11); // x = 22: step 0
    EXPECT_EQ(sink.take(), (Sent{off(0), on(60)}));
}

// A user sequence record over the block's notes, 5 steps from its first note.
struct UserSequenceTest : RangePlayerTest {
    UserSequenceBlock block;
    SocketSlot record;

    void SetUp() override {
        block.code = 0x41;
        setNotes({60, 62, kPlaceholderNote, 65, 67});
        RangeFields f;
        f.noteTable = 0x41;
        f.firstStep = 0;
        f.stepCount = 5;
        f.transpose = 0;
        record = rangeRecord(f);
    }
    void setNotes(std::initializer_list<std::uint8_t> notes) {
        // The body holds the note count at index 2 and the notes from index 3 on, so the length is
        // the number of notes plus 3. A shorter list leaves the old notes behind it in place.
        block.body[2] = static_cast<std::uint8_t>(notes.size());
        std::size_t at = 3;
        for (auto n : notes) {
            block.body[at++] = n;
        }
        block.length = static_cast<std::uint8_t>(notes.size() + 3);
    }
};

TEST_F(UserSequenceTest, StepsPlayTheBlockNotes) {
    AuditionPlayer player(record, &block, sink, timer);
    // Five steps share the window. Step 2, the placeholder, is left out here and has its own test.
    player.playLevel(10);  // x = 20: step 0
    player.playLevel(40);  // x = 80: step 1
    player.playLevel(80);  // x = 160: step 3
    player.playLevel(120); // x = 240: step 4
    player.playLevel(0);
    EXPECT_EQ(sink.take(),
              (Sent{off(0), on(60), off(60), on(62), off(62), on(65), off(65), on(67), off(67)}));
}

TEST_F(UserSequenceTest, PlaceholderStepIsSilent) {
    AuditionPlayer player(record, &block, sink, timer);
    player.playLevel(40); // step 1: 62
    sink.take();
    // Entering the placeholder step releases the note that sounds but starts none. The previous
    // note stays 62, so the next step with a note sends off(62) a second time.
    player.playLevel(60); // x = 120: step 2, the placeholder
    EXPECT_EQ(sink.take(), Sent{off(62)});
    player.playLevel(62); // still step 2
    EXPECT_TRUE(sink.take().empty());
    player.playLevel(80); // step 3
    EXPECT_EQ(sink.take(), (Sent{off(62), on(65)}));
}

TEST_F(UserSequenceTest, IgnoresTheReverseFlagAndAddsTheTranspose) {
    // Byte 3 holds the flags and byte 9 the transpose. If the reverse bit counted, level 10 would
    // give x = 236 and the last step; read upwards it is step 0, 60 + 3 = 63.
    record[3] |= 0x01;
    record[9] = 3;
    AuditionPlayer player(record, &block, sink, timer);
    player.playLevel(10); // read upwards: step 0
    EXPECT_EQ(sink.take(), (Sent{off(0), on(63)}));
}

TEST_F(UserSequenceTest, StepsPastTheNoteListAreSilent) {
    // The notes 65 and 67 from SetUp still lie behind the new list, so steps 3 and 4 stay silent
    // only if the note count is respected.
    setNotes({60, 62});
    AuditionPlayer player(record, &block, sink, timer);
    player.playLevel(120); // step 4, past the two notes
    player.playLevel(80);  // step 3
    EXPECT_TRUE(sink.sent.empty());
    player.playLevel(40); // step 1
    EXPECT_EQ(sink.take(), (Sent{off(0), on(62)}));
}

TEST_F(UserSequenceTest, NoteCountPastTheBlockReadsNothingBeyondIt) {
    record[7] = 250; // firstStep: notes 250-254, at block bytes 255-259
    // The count now allows far more notes than the block can hold, so it cannot be what stops the
    // reading; the end of the copy has to.
    block.body[2] = 255;
    block.body[253] = kPlaceholderNote; // block byte 255
    block.body[254] = kPlaceholderNote; // block byte 256, the last one of the copy
    // A read past the copy would find these notes and show up as a note-on. The two entries before
    // them are placeholders, so a correct read stays silent too.
    block.body[255] = 70;               // beyond the 257 bytes the box holds
    block.body[256] = 70;
    block.body[257] = 70;
    AuditionPlayer player(record, &block, sink, timer);
    for (int level = 0; level <= 127; ++level) {
        player.playLevel(level);
    }
    // Just note-ons are ruled out, as an off message alone would not prove that a note was read.
    for (const auto& bytes : sink.sent) {
        EXPECT_NE(bytes[0], 0x90);
    }
}

TEST_F(UserSequenceTest, PlaysItsOwnCopyOfTheBlock) {
    AuditionPlayer player(record, &block, sink, timer);
    // Index 3 is the first note. It changes after the player was built, and step 0 must still give
    // 60, not 40.
    block.body[3] = 40;
    player.playLevel(10);
    EXPECT_EQ(sink.take(), (Sent{off(0), on(60)}));
}

TEST_F(UserSequenceTest, WithoutABlockNothingPlays) {
    AuditionPlayer player(record, nullptr, sink, timer);
    for (int level = 0; level <= 127; level += 5) {
        player.playLevel(level);
    }
    EXPECT_TRUE(sink.sent.empty());
}

TEST_F(UserSequenceTest, KeepsItsStateApartFromTheScalePlayer) {
    AuditionPlayer player(record, &block, sink, timer);
    // Calls the two players directly, past the choice playLevel makes from the record, so that
    // both run on one AuditionPlayer.
    player.playUserSequence(10); // step 0 sounding
    sink.take();
    player.playScale(0); // leaving, for the scale player: it had nothing sounding
    EXPECT_TRUE(sink.take().empty());
    // x = 22 is still step 0. Had the scale player's exit cleared a shared step, the sequence
    // would start its note again here.
    player.playUserSequence(11); // still step 0 for the sequence
    EXPECT_TRUE(sink.take().empty());
}

TEST(UserSequenceBlockOfTest, NamesTheDocumentBlock) {
    ConfigurationDocument doc;
    RangeFields f;
    f.noteTable = 0x4F;
    // Codes from 0x40 up name a block by what lies above 0x40, so 0x4F is index 15. The result
    // points into the document and is valid only as long as it. A scale number such as 3 names no
    // block.
    EXPECT_EQ(userSequenceBlockOf(doc, rangeRecord(f)), &doc.userSequenceBlocks[15]);
    f.noteTable = 3;
    EXPECT_EQ(userSequenceBlockOf(doc, rangeRecord(f)), nullptr);
}

} // namespace
} // namespace trimbelo
