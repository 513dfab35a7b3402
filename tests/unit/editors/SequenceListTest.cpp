/*
 * Tests the note list of a user sequence: selecting, inserting, deleting, moving and entering
 * notes, with the buttons that each selection allows. The list keeps its entries in a
 * UserSequenceBlock, and the tests check both that block and the selection after each edit. Insert
 * leaves a placeholder, shown as "---", which the next entered note replaces; without a selected
 * placeholder the note goes to the end. Refusals for a full list are reported through the
 * prompter.
 */
#include "editors/usersequence/SequenceList.h"

#include "RecordingPrompter.h"
#include "editors/usersequence/SequenceNotes.h"

#include <gtest/gtest.h>

#include <vector>

namespace trimbelo {
namespace {

class SequenceListTest : public ::testing::Test {
protected:
    SequenceListTest() { makeNewSequenceBlock(block, 0); }

    std::vector<int> notes() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < sequenceNoteCount(block); ++i) {
            out.push_back(sequenceNote(block, i));
        }
        return out;
    }

    // The count must not exceed 64: append() refuses further notes, and the loop would not end.
    void fill(std::size_t count) {
        SequenceNotes n(block);
        n.clear();
        while (n.count() < count) {
            n.append(70);
        }
    }

    UserSequenceBlock block;
    // Built on the block, so the block has to be declared first. The constructor body fills the
    // block only afterwards, and tests also edit it directly; the list sees both because it works
    // on the same block.
    SequenceList list{block};
    testing::RecordingPrompter prompter;
};

TEST_F(SequenceListTest, InsertPutsASelectedPlaceholderThatTheNextKeyFills) {
    list.selectOnly(2);
    ASSERT_TRUE(list.insert(prompter));
    EXPECT_EQ(notes(), (std::vector<int>{60, 62, 130, 64}));
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"C 3", "D 3", "---", "E 3"}));
    EXPECT_EQ(list.current(), 2u);
    // The length is the number of notes plus 3, so four entries give 7. The placeholder counts as
    // an entry.
    EXPECT_EQ(block.length, 7);
    ASSERT_TRUE(list.enterNote(65, prompter));
    EXPECT_EQ(notes(), (std::vector<int>{60, 62, 65, 64}));
    // The filled entry is no placeholder any more: the next key appends.
    ASSERT_TRUE(list.enterNote(67, prompter));
    EXPECT_EQ(notes(), (std::vector<int>{60, 62, 65, 64, 67}));
    // Appending leaves the selection where it was instead of moving it to the new note.
    EXPECT_EQ(list.current(), 2u);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SequenceListTest, DeleteTakesEverySelectedEntryAndSelectsTheFollower) {
    SequenceNotes(block).append(65);
    // The selection is given out of order on purpose: entries 0 and 2 of 60, 62, 64, 65 must go,
    // whatever their order. Entry 3 follows the last one deleted and ends up at index 1.
    list.setSelection({2, 0}, 2);
    EXPECT_EQ(list.buttons().remove, true);
    EXPECT_EQ(list.buttons().insert, false);
    ASSERT_TRUE(list.removeSelected());
    EXPECT_EQ(notes(), (std::vector<int>{62, 65}));
    EXPECT_EQ(block.length, 5);
    EXPECT_EQ(list.selected(), (std::vector<std::size_t>{1})) << "the entry after the last one";

    list.selectOnly(1);
    ASSERT_TRUE(list.removeSelected());
    EXPECT_TRUE(list.selected().empty()) << "nothing follows the last entry";
    list.selectOnly(0);
    ASSERT_TRUE(list.removeSelected());
    EXPECT_EQ(sequenceNoteCount(block), 0u);
    // With no entry left there is nothing to delete, and the call reports that by returning false.
    EXPECT_FALSE(list.removeSelected());
}

TEST_F(SequenceListTest, MovesKeepTheEntrySelected) {
    list.selectOnly(0);
    EXPECT_FALSE(list.moveUp());
    ASSERT_TRUE(list.moveDown());
    EXPECT_EQ(notes(), (std::vector<int>{62, 60, 64}));
    EXPECT_EQ(list.current(), 1u);
    ASSERT_TRUE(list.moveDown());
    // The entry has reached index 2, the last one, so it cannot go further down. The refused move
    // must leave order and selection alone, or the move up would not restore 62, 60, 64.
    EXPECT_FALSE(list.moveDown());
    ASSERT_TRUE(list.moveUp());
    EXPECT_EQ(notes(), (std::vector<int>{62, 60, 64}));
    EXPECT_EQ(list.selected(), (std::vector<std::size_t>{1}));
}

TEST_F(SequenceListTest, ButtonsFollowTheSelection) {
    struct Case {
        std::vector<std::size_t> selected;
        bool up, down, insert, remove;
    } cases[] = {
        {{}, false, false, false, false},    {{0}, false, true, true, true},
        {{1}, true, true, true, true},       {{2}, true, false, true, true},
        {{0, 2}, false, false, false, true}, {{7}, false, false, false, false},
    };
    for (const auto& c : cases) {
        // No current entry is given, so the buttons depend on the selection alone. Index 7 lies
        // outside the three notes and must enable nothing, while two selected entries can only be
        // deleted.
        list.setSelection(c.selected, std::nullopt);
        const auto b = list.buttons();
        EXPECT_EQ(b.moveUp, c.up);
        EXPECT_EQ(b.moveDown, c.down);
        EXPECT_EQ(b.insert, c.insert);
        EXPECT_EQ(b.remove, c.remove);
    }
}

TEST_F(SequenceListTest, SixtyFourNotesRefuseKeysAndInsertWithTheMessage) {
    fill(64);
    // Entry 10 holds an ordinary note, so the key below would have to append, which a full list
    // refuses.
    list.selectOnly(10);
    EXPECT_FALSE(list.enterNote(61, prompter));
    EXPECT_FALSE(list.insert(prompter));
    EXPECT_EQ(sequenceNoteCount(block), 64u);
    ASSERT_EQ(prompter.messages.size(), 2u);
    for (const auto& m : prompter.messages) {
        EXPECT_EQ(m.text, "Too many notes in the User Defined Scale");
        EXPECT_EQ(m.caption, "User Defined Scale Configuration");
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
    }
    // A placeholder can still be filled at 64.
    SequenceNotes(block).replace(10, kPlaceholderNote);
    // Entry 10 is still selected. Filling it replaces a note and leaves the count at 64, so the
    // limit does not apply.
    EXPECT_TRUE(list.enterNote(61, prompter));
    EXPECT_EQ(sequenceNote(block, 10), 61);
}

} // namespace
} // namespace trimbelo
