/*
 * Tests the editing of notes directly in a UserSequenceBlock, below the level of selection and
 * messages. Each edit must keep the stored count and length in step with the notes, and an edit
 * outside the valid positions or beyond 64 notes returns false. Reading must also cope with a
 * count that no edit here could produce.
 */
#include "editors/usersequence/SequenceNotes.h"

#include <gtest/gtest.h>

#include <vector>

namespace trimbelo {
namespace {

std::vector<int> notesOf(const UserSequenceBlock& block) {
    std::vector<int> out;
    for (std::size_t i = 0; i < sequenceNoteCount(block); ++i) {
        out.push_back(sequenceNote(block, i));
    }
    return out;
}

TEST(SequenceNotes, NewBlockHoldsThreeNotes) {
    UserSequenceBlock block;
    block.body[0] = 0x12; // carried bytes
    block.body[1] = 0x34;
    makeNewSequenceBlock(block, 5);
    EXPECT_EQ(block.inUse, 1u);
    EXPECT_EQ(block.code, 0x45);
    // Three notes plus 3. The two carried bytes at the start of the body must survive the making
    // of a new block.
    EXPECT_EQ(block.length, 6);
    EXPECT_EQ(notesOf(block), (std::vector<int>{60, 62, 64}));
    EXPECT_EQ(block.body[0], 0x12);
    EXPECT_EQ(block.body[1], 0x34);
}

TEST(SequenceNotes, EditsKeepTheLengthAndStopAtSixtyFour) {
    UserSequenceBlock block;
    makeNewSequenceBlock(block, 0);
    SequenceNotes notes(block);
    EXPECT_TRUE(notes.insert(2, kPlaceholderNote));
    EXPECT_EQ(notesOf(block), (std::vector<int>{60, 62, 130, 64}));
    EXPECT_TRUE(notes.isPlaceholder(2));
    EXPECT_TRUE(notes.replace(2, 65));
    // Swaps the ends of 60, 62, 65, 64, which gives 64, 62, 65, 60.
    EXPECT_TRUE(notes.swap(0, 3));
    EXPECT_EQ(notesOf(block), (std::vector<int>{64, 62, 65, 60}));
    EXPECT_TRUE(notes.erase(0));
    EXPECT_EQ(notesOf(block), (std::vector<int>{62, 65, 60}));
    EXPECT_EQ(block.length, 6);
    // Three notes are left, at positions 0 to 2, so 3 and 4 are out of range.
    EXPECT_FALSE(notes.erase(3));
    EXPECT_FALSE(notes.swap(2, 3));
    EXPECT_FALSE(notes.insert(4, 70));

    while (!notes.full()) {
        // ASSERT rather than EXPECT: if append() failed before the block was full, the loop would
        // not end.
        ASSERT_TRUE(notes.append(70));
    }
    EXPECT_EQ(notes.count(), 64u);
    EXPECT_EQ(block.length, 67);
    EXPECT_FALSE(notes.append(71));
    EXPECT_FALSE(notes.insert(0, kPlaceholderNote));
    EXPECT_EQ(notes.count(), 64u);
}

TEST(SequenceNotes, ContainsSkipsPlaceholdersAndEntryTexts) {
    UserSequenceBlock block;
    makeNewSequenceBlock(block, 0);
    SequenceNotes(block).append(kPlaceholderNote);
    EXPECT_TRUE(sequenceContains(block, 62));
    // 130 is in the block as the placeholder, but it is not a note and must not be found.
    EXPECT_FALSE(sequenceContains(block, 130));
    EXPECT_FALSE(sequenceContains(block, 63));
    EXPECT_EQ(sequenceEntryText(60), "C 3");
    // The octave is the note divided by 12, less 2: 60 gives 3 and 1 gives -2.
    EXPECT_EQ(sequenceEntryText(1), "C#/Db -2");
    EXPECT_EQ(sequenceEntryText(kPlaceholderNote), "---");
}

TEST(SequenceNotes, ForeignCountNeverReadsPastTheBody) {
    UserSequenceBlock block;
    block.body[kUserSequenceCountOffset] = 255;
    // The last byte of the body is note 254. Position 255 is below no count and past the body, so
    // it reads as 0.
    block.body.back() = 77;
    EXPECT_EQ(sequenceNote(block, 254), 77);
    EXPECT_EQ(sequenceNote(block, 255), 0);
    EXPECT_FALSE(SequenceNotes(block).append(60));
}

} // namespace
} // namespace trimbelo
