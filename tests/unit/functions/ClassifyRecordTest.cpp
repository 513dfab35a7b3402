/*
 * Checks how the raw bytes of a socket slot are sorted into the kind of editor that handles them,
 * and how a record is split into trigger blocks. The slots are built by two helpers, one setting
 * single bytes and one laying out whole chord records. The code in byte 0 gives the broad group,
 * and status bytes, block numbers or the count of blocks then settle the kind. The remaining cases
 * use lengths that point past the record or the slot, which must not cause reads outside it.
 */
#include "functions/SocketFunctionRecord.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace trimbelo {
namespace {

// Bytes that are not named stay 0, so a case shows just the bytes its result depends on.
SocketSlot slotWith(std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
    SocketSlot s{};
    for (auto [at, v] : bytes) {
        s[at] = v;
    }
    return s;
}

// A chord-style record: blocks of n note-ons and n note-offs each.
SocketSlot chordRecord(std::uint8_t code, std::uint8_t notes, bool secondBlock) {
    SocketSlot s{};
    // Three bytes for each message: status, note and velocity.
    const std::size_t onLength = 3u * notes;
    s[0] = code;
    s[2] = 0x8A;
    std::size_t at = 3;
    for (int block = 0; block < (secondBlock ? 2 : 1); ++block) {
        // Four bytes of the block stay 0 before its on length. A block therefore takes 6 + 2 x
        // onLength bytes, 24 for three notes.
        s[at + 4] = static_cast<std::uint8_t>(onLength);
        for (std::size_t i = 0; i < notes; ++i) {
            s[at + 5 + 3 * i] = 0x90;
            s[at + 6 + 3 * i] = static_cast<std::uint8_t>(60 + i);
            s[at + 7 + 3 * i] = 100;
        }
        // Only the length of the off messages is filled in; their bytes stay 0.
        s[at + 5 + onLength] = static_cast<std::uint8_t>(onLength);
        at += 6 + 2 * onLength;
    }
    // The length byte leaves out the code and itself. Two blocks of three notes end at 51, which
    // gives 49.
    s[1] = static_cast<std::uint8_t>(at - 2);
    return s;
}

struct ClassifyCase {
    const char* name;
    SocketSlot slot;
    EditorKind kind;
};

// Several rows differ in one respect to pin down what decides. Two blocks are multiple chords
// under 0x12 but a plain chord under 0x22, and status 0x99 makes a drum where 0x90 makes a chord.
// A controller status in byte 11 is considered before the block number in byte 8.
TEST(ClassifyRecord, EdgeCasesGiveTheirKind) {
    const ClassifyCase cases[] = {
        {"zeroed slot", SocketSlot{}, EditorKind::None},
        {"one-block chord, proportional", chordRecord(0x12, 3, false), EditorKind::Chord},
        {"two blocks, proportional", chordRecord(0x12, 3, true), EditorKind::MultipleChords},
        {"two blocks, switched", chordRecord(0x22, 3, true), EditorKind::Chord},
        {"drum 0x23", slotWith({{0, 0x23}, {1, 10}, {7, 3}, {8, 0x99}}), EditorKind::Drum},
        {"note-on ch 1 is chord", slotWith({{0, 0x23}, {1, 10}, {7, 3}, {8, 0x90}}),
         EditorKind::Chord},
        {"controller wins over sequence", slotWith({{0, 0x50}, {8, 0x41}, {11, 0xB3}}),
         EditorKind::Controller},
        {"aftertouch", slotWith({{0, 0x50}, {11, 0xD0}}), EditorKind::Controller},
        {"pitch bend", slotWith({{0, 0x57}, {11, 0xE5}}), EditorKind::Controller},
        {"user sequence", slotWith({{0, 0x50}, {8, 0x41}, {11, 0x93}}), EditorKind::UserSequence},
        {"scale", slotWith({{0, 0x50}, {8, 0x02}, {11, 0x93}}), EditorKind::Scale},
        {"0x30", slotWith({{0, 0x30}}), EditorKind::None},
        {"0x45", slotWith({{0, 0x45}}), EditorKind::None},
        {"0x75", slotWith({{0, 0x75}}), EditorKind::None},
        {"0x85", slotWith({{0, 0x85}}), EditorKind::None},
        {"0xF0", slotWith({{0, 0xF0}}), EditorKind::None},
        {"0xFF", slotWith({{0, 0xFF}}), EditorKind::None},
        {"0xA9 digital output", slotWith({{0, 0xA9}}), EditorKind::DigitalOutput},
        {"bit 3 note list", chordRecord(0x2A, 1, false), EditorKind::Chord},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classifyRecord(c.slot), c.kind) << c.name;
    }
}

TEST(ClassifyRecord, MultipleChordTestDoesNotWrapAndStaysInsideTheSlot) {
    // 7 + 200 + 60 = 267 compared without wrapping: never below a length of 255.
    SocketSlot wide = slotWith({{0, 0x10}, {1, 255}, {7, 200}, {208, 60}});
    // In eight bits 267 would become 11, which is below 255 and would wrongly pass. For a real
    // single block of three notes the sum is 7 + 9 + 9 = 25, equal to its length byte and so not
    // below it.
    EXPECT_FALSE(isMultipleChord(wide));
    // byte 7 = 250 points the off length past the slot: no pass, nothing read outside.
    SocketSlot past = slotWith({{0, 0x10}, {1, 255}, {7, 250}});
    // The off length would sit at 8 + 250 = 258, while the last byte of the slot is 256.
    EXPECT_FALSE(isMultipleChord(past));
    EXPECT_EQ(classifyRecord(past), EditorKind::Chord);
    // A multiple chord whose first block is a drum note still is a multiple chord.
    SocketSlot drumFirst = chordRecord(0x10, 1, true);
    drumFirst[8] = 0x99;
    EXPECT_EQ(classifyRecord(drumFirst), EditorKind::MultipleChords);
}

TEST(TriggerBlocks, ReadsBlocksAndStopsAtARecordThatRunsShort) {
    SocketSlot s = chordRecord(0x12, 2, true);
    std::array<TriggerBlock, 4> blocks;
    ASSERT_EQ(readTriggerBlocks(s, blocks), 2u);
    EXPECT_EQ(blocks[0].onMessages.size(), 6u);
    EXPECT_EQ(blocks[0].offMessages.size(), 6u);
    s[1] = 30; // cuts the second block (the record needs 38)
    // The record now ends at byte 31. The second block starts at 21 and its on messages fill 26 to
    // 31, so its off length at 32 is already outside and the block is dropped whole.
    EXPECT_EQ(readTriggerBlocks(s, blocks), 1u);
}

} // namespace
} // namespace trimbelo
