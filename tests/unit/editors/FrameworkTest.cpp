/*
 * Checks the layer between the editors and the document: the registry of kinds, the description
 * field, and what Apply and Cancel do to slots and user sequence blocks. Apply copies the working
 * record into the slot, renews the description and frees a sequence block once no slot plays it;
 * Cancel copies the slot back into the working record. A block counts as taken through its inUse
 * mark or through a slot that names it, and both have to be kept in step when a slot changes.
 */
#include "EditorFixture.h"
#include "RecordingPrompter.h"

#include "common/Texts.h"
#include "document/UserSequenceBlocks.h"
#include "editors/chord/ChordModel.h"
#include "editors/framework/EditorModel.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/framework/FrameworkCallback.h"
#include "editors/none/NoFunctionModel.h"

#include <gtest/gtest.h>

#include <string>

namespace trimbelo {
namespace {

using testing::newDocument;
using testing::recordBytes;
using testing::RecordingPrompter;
using testing::slotWith;
using testing::userSequenceSlot;

// A kind's code is not its place in the list: code 16 sits at index 5. findEditor turns the code
// into the index.
TEST(EditorRegistry, EightEntriesInListOrderWithTheirTextsAndCodes) {
    const auto& entries = editorEntries();
    const std::vector<std::pair<std::string, int>> expected{{"None", 0},
                                                            {"Chord Builder", 3},
                                                            {"Scale Selection", 4},
                                                            {"Controller Configuration", 5},
                                                            {"Drum Configuration", 6},
                                                            {"Digital Output", 16},
                                                            {"Multiple Chords", 17},
                                                            {"User Defined Sequence", 18}};
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(std::string(entries[i].listText), expected[i].first);
        EXPECT_EQ(static_cast<int>(entries[i].kind), expected[i].second);
        EXPECT_EQ(findEditor(expected[i].second), i);
    }
    // These codes lie below, in the gaps between and above the registered ones, so both lookups
    // have to return empty.
    for (const int code : {-1, 1, 2, 7, 15, 19, 255}) {
        EXPECT_FALSE(findEditor(code).has_value()) << code;
        EXPECT_FALSE(editorKindOfCode(code).has_value()) << code;
    }
}

TEST(EditorRegistry, KindsEachSocketAccepts) {
    struct Case {
        EditorKind kind;
        bool switched;
        bool proportional;
    };
    const Case cases[] = {
        {EditorKind::None, true, true},
        {EditorKind::Chord, true, true},
        {EditorKind::Scale, false, true},
        {EditorKind::Controller, false, true},
        {EditorKind::Drum, true, true},
        {EditorKind::DigitalOutput, true, false},
        {EditorKind::MultipleChords, false, true},
        {EditorKind::UserSequence, false, true},
    };
    for (const Case& c : cases) {
        // Sockets 0 to 7 are the switched ones and 8 to 15 the proportional ones, so s and s + 8
        // test both halves in one pass.
        for (int s = 0; s < 8; ++s) {
            EXPECT_EQ(socketAccepts(s, c.kind), c.switched) << static_cast<int>(c.kind);
            EXPECT_EQ(socketAccepts(s + 8, c.kind), c.proportional) << static_cast<int>(c.kind);
        }
    }
    // Index 16 is past the last socket, where even None, accepted on all sixteen, is refused.
    EXPECT_FALSE(socketAccepts(16, EditorKind::None));
}

TEST(Describe, CutsToNinetyNineCharactersOfTheField) {
    EXPECT_EQ(fitDescription(std::string(120, 'x')).size(), 99u);
    EXPECT_EQ(fitDescription("short"), "short");

    // Eight notes on eight channels describe themselves in more than 99 characters.
    ConfigurationDocument doc = newDocument();
    SocketSlot working{};
    ChordModel chord;
    // Loading an empty slot gives the default chord of five notes. Pressing a selected key removes
    // its note, so the loop below starts the test from an empty chord.
    chord.Load(3, working, doc);
    for (const int n : {48, 60, 64, 67, 72}) {
        chord.pressKey(n); // takes the default C major away
    }
    ASSERT_TRUE(chord.notes().empty());
    for (int c = 0; c < 8; ++c) {
        // A channel and a key of its own for each note keep the presses from cancelling each other
        // and make the text long.
        chord.selectChannel(c + 8);
        chord.pressKey(100 + c);
    }
    ASSERT_GT(chord.describeText().size(), 99u);
    DescriptionText field;
    chord.Describe(field);
    EXPECT_EQ(field.str(), chord.describeText().substr(0, 99));
    // The field has room for 99 characters and the terminator at index 99.
    EXPECT_EQ(field.bytes()[99], '\0');
}

class FrameworkApply : public ::testing::Test {
protected:
    ConfigurationDocument doc = newDocument();
    WorkingCopies working;
    RecordingPrompter prompter;
    NoFunctionModel none;
    ChordModel chord;

    // An editor whose record is a user sequence: stands in for that editor's model.
    class SequenceEditor : public EditorModel {
    public:
        EditorKind kind() const override { return EditorKind::UserSequence; }
        LoadOutcome Load(int s, SocketSlot& r, const ConfigurationDocument&) override {
            // Only attaches the record and leaves its bytes alone, so a test decides what is in
            // it.
            attach(s, r);
            return LoadOutcome::Loaded;
        }
        // Writes nothing, which means the framework stores the working record just as the test
        // prepared it.
        Result buildRecord(Prompter&) override { return Result::Success; }
        std::string describeText() const override { return "User Defined Scale"; }
    } sequence;

    // Sets up both halves of a sequence in use: the slot names the block (byte 8 is 0x40 + block)
    // and the block is marked as taken.
    void givePlayedBlock(int socket, int block) {
        doc.slots[static_cast<std::size_t>(socket)] = userSequenceSlot(socket, block);
        doc.userSequenceBlocks[static_cast<std::size_t>(block)].inUse = 1;
    }
    void loadSlot(int socket, EditorModel& editor) {
        // The editor must get the working copy and not the slot, or its edits would reach the
        // document before Apply.
        working.workingRecord = doc.slots[static_cast<std::size_t>(socket)];
        editor.Load(socket, working.workingRecord, doc);
    }
};

TEST_F(FrameworkApply, NoneEmptiesTheSlotDescribesAndFreesTheBlock) {
    givePlayedBlock(9, 3);
    // A marker value, to show later that freeing a block leaves its contents in place.
    doc.userSequenceBlocks[3].body[3] = 71;
    doc.socketDescriptions[9].assign("my own words");
    loadSlot(9, none);
    ASSERT_TRUE(none.applyEnabled());
    ASSERT_EQ(none.apply(prompter), Result::Success);
    // The returned kind is that of the slot after the action, here None because the slot was
    // emptied.
    EXPECT_EQ(frameworkCallback(doc, 9, none, FrameworkAction::Apply, working), EditorKind::None);

    // Kind and length in the first two bytes are enough to make a slot empty.
    EXPECT_EQ(doc.slots[9][0], 0);
    EXPECT_EQ(doc.slots[9][1], 0);
    EXPECT_EQ(doc.slots[9][2], 0x8A); // the other bytes stay
    EXPECT_EQ(doc.socketDescriptions[9].str(), "No configuration set.");
    EXPECT_EQ(doc.modified, 1u);
    EXPECT_EQ(doc.userSequenceBlocks[3].inUse, 0u);
    EXPECT_EQ(doc.userSequenceBlocks[3].body[3], 71); // only inUse changes
    EXPECT_FALSE(none.applyEnabled());
}

TEST_F(FrameworkApply, ABlockAnotherSlotStillPlaysIsNotFreed) {
    givePlayedBlock(9, 3);
    givePlayedBlock(10, 3); // a foreign file with two sockets on one block
    // The chord editor finds a sequence record it can't read and puts a new chord in its place;
    // applying that takes slot 9 off block 3, while slot 10 still plays it.
    loadSlot(9, chord);
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    frameworkApply(doc, 9, chord, working);
    EXPECT_EQ(doc.userSequenceBlocks[3].inUse, 1u);
    EXPECT_EQ(classifyRecord(doc.slots[9]), EditorKind::Chord);

    // Slot 10 was the last one on the block, so replacing it now clears inUse.
    loadSlot(10, chord);
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    frameworkApply(doc, 10, chord, working);
    EXPECT_EQ(doc.userSequenceBlocks[3].inUse, 0u);
}

TEST_F(FrameworkApply, UserSequenceStoresTheWorkingBlockInTheBlockItNames) {
    // Byte 8 becomes 0x45, which names block 5. The framework finds the block to store through
    // this byte, so record and working block have to be prepared together.
    working.workingRecord = userSequenceSlot(8, 5);
    working.workingBlock = doc.userSequenceBlocks[5];
    working.workingBlock.inUse = 1;
    working.workingBlock.body[3] = 72;
    sequence.Load(8, working.workingRecord, doc);
    frameworkApply(doc, 8, sequence, working);
    EXPECT_EQ(doc.userSequenceBlocks[5], working.workingBlock);
    EXPECT_EQ(doc.slots[8], working.workingRecord);
    EXPECT_EQ(doc.socketDescriptions[8].str(), "User Defined Scale");

    // Applying the same sequence again keeps its block in use.
    frameworkApply(doc, 8, sequence, working);
    EXPECT_EQ(doc.userSequenceBlocks[5].inUse, 1u);
}

TEST_F(FrameworkApply, CancelPutsTheStoredRecordBackAndGivesItsKind) {
    loadSlot(3, chord);
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    frameworkApply(doc, 3, chord, working);
    const SocketSlot applied = doc.slots[3];

    // Apply then Cancel leaves the applied record.
    working.workingRecord.fill(0x55);
    EXPECT_EQ(frameworkCallback(doc, 3, chord, FrameworkAction::Cancel, working),
              EditorKind::Chord);
    EXPECT_EQ(working.workingRecord, applied);

    // An empty slot comes back as None.
    EXPECT_EQ(frameworkCancel(doc, 4, working), EditorKind::None);
    EXPECT_EQ(working.workingRecord, doc.slots[4]);
}

TEST(UserSequenceBlocks, AFreeBlockIsNeitherInUseNorNamedByAnySlot) {
    ConfigurationDocument doc = newDocument();
    EXPECT_EQ(findFreeUserSequenceBlock(doc), 0);
    // Block 0 is ruled out by its mark and block 1 by slot 12 alone, so the search has to check
    // both and arrives at 2.
    doc.userSequenceBlocks[0].inUse = 1;
    doc.slots[12] = userSequenceSlot(12, 1); // names block 1, whose inUse says free
    EXPECT_EQ(findFreeUserSequenceBlock(doc), 2);
    EXPECT_EQ(userSequenceBlockOf(doc.slots[12]), 1);
    EXPECT_FALSE(userSequenceBlockOf(doc.slots[0]).has_value());
    // The last argument is the slot left out of the search. Seen from slot 3, slot 12 plays block
    // 1; seen from slot 12 itself, no other does.
    EXPECT_TRUE(blockPlayedByOtherSlot(doc, 1, 3));
    EXPECT_FALSE(blockPlayedByOtherSlot(doc, 1, 12));

    for (auto& b : doc.userSequenceBlocks) {
        b.inUse = 1;
    }
    // With every block taken the result is empty, so a caller has to check it before using it as
    // an index.
    EXPECT_FALSE(findFreeUserSequenceBlock(doc).has_value());
}

TEST(NoFunctionModel, ButtonsFollowWhetherTheSlotHoldsAFunction) {
    ConfigurationDocument doc = newDocument();
    NoFunctionModel none;
    SocketSlot empty{};
    none.Load(2, empty, doc);
    EXPECT_FALSE(none.applyEnabled());
    EXPECT_FALSE(none.cancelEnabled());

    SocketSlot chord =
        slotWith({0x22, 0x0D, 0x8A, 0, 63, 0, 73, 3, 0x90, 60, 100, 3, 0x80, 60, 100});
    // Loading None over a chord leaves something to remove, which is what enables both buttons.
    none.Load(2, chord, doc);
    EXPECT_TRUE(none.applyEnabled());
    EXPECT_TRUE(none.cancelEnabled());
    DescriptionText text;
    none.Describe(text);
    EXPECT_EQ(text.str(), "No configuration set.");
}

} // namespace
} // namespace trimbelo
