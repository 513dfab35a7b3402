/*
 * Drives the sequence editor through a whole session: load a socket, edit, apply, then look at the
 * bytes left in the document. Edits go into a working record and a working block, and a slot and a
 * block of the document change when apply succeeds. The two belong together: the record in the
 * slot names one of the shared blocks, and the block holds the notes. The cases therefore check
 * both sides, as well as which block a new sequence gets and what happens when none is free or the
 * note list is empty or full.
 */
#include "editors/usersequence/UserSequenceEditorModel.h"

#include "EditorFixture.h"
#include "editors/scale/ScaleEditorModel.h"
#include "editors/usersequence/SequenceNotes.h"
#include "editors/usersequence/UserSequenceRecord.h"

namespace trimbelo {
namespace {

using testing::bytes;

class UserSequenceEditorTest : public testing::EditorFixture {
protected:
    // Socket s plays block n in the document, as an applied sequence would.
    void playBlock(int socket, int block) {
        // Writes straight into the document, past the working copy and the editor. The slot is
        // zeroed first so that nothing of an earlier record shows through the new one.
        SocketSlot& slot = doc.slots[static_cast<std::size_t>(socket)];
        slot = SocketSlot{};
        writeNewUserSequenceRecord(socket, block, slot);
        UserSequenceBlock& b = doc.userSequenceBlocks[static_cast<std::size_t>(block)];
        makeNewSequenceBlock(b, block);
        commitUserSequenceRecord(b, UserSequenceVoice{}, slot);
    }

    // Reads the working block, so it shows the notes before apply has run, placeholders aside from
    // what listLines prints.
    std::vector<int> notes() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < sequenceNoteCount(working.workingBlock); ++i) {
            out.push_back(sequenceNote(working.workingBlock, i));
        }
        return out;
    }

    // Bound to the fixture's working block and prompter. The base class is constructed before this
    // member, so both exist by then.
    UserSequenceEditorModel editor{working.workingBlock, prompter};
};

TEST_F(UserSequenceEditorTest, NewSequenceTakesBlockZero) {
    doc.userSequenceBlocks[0].body[0] = 0xAB; // carried along unchanged
    doc.userSequenceBlocks[0].body[1] = 0xCD;
    ASSERT_EQ(load(editor, 8), LoadOutcome::Loaded);
    EXPECT_TRUE(editor.changed());
    EXPECT_EQ(editor.blockNumber(), 0);
    EXPECT_EQ(doc.userSequenceBlocks[0].inUse, 0u) << "taken in the working copy only";
    ASSERT_EQ(apply(editor, 8), Result::Success);
    // Byte 1 is 0x12 = 18, the 20 bytes of the record less the first two. Byte 6 counts the three
    // notes and byte 8 names block 0 as 0x40.
    EXPECT_EQ(stored(8), bytes({0x50, 0x12, 0x8A, 0x00, 0x05, 0xFE, 0x03, 0x00, 0x40, 0x00,
                                0x04, 0x90, 0xFF, 0x01, 0x64, 0x04, 0x80, 0xFF, 0x00, 0x64}));
    const UserSequenceBlock& block = doc.userSequenceBlocks[0];
    EXPECT_EQ(block.inUse, 1u);
    EXPECT_EQ(block.code, 0x40);
    // The length covers two carried bytes, the note count and the notes: 3 + 3 = 6.
    EXPECT_EQ(block.length, 0x06);
    EXPECT_EQ(std::vector<std::uint8_t>(block.body.begin(), block.body.begin() + 6),
              bytes({0xAB, 0xCD, 0x03, 0x3C, 0x3E, 0x40}));
    EXPECT_EQ(description(8), "User Defined Scale");
}

TEST_F(UserSequenceEditorTest, VelocityControlledFromSocket2) {
    load(editor, 8);
    auto advanced = editor.openAdvanced();
    advanced.setVelocityControlled(true);
    advanced.pressSocketButton(2);
    editor.advancedDropped(); // the velocity group acts at once, however the dialog ends
    EXPECT_EQ(editor.velocityText(), "skt 2");
    ASSERT_EQ(apply(editor, 8), Result::Success);
    const auto record = stored(8);
    // Each message template grows from four bytes to five, because the fixed velocity 0x64 gives
    // way to the pair FF 11 for socket 2. The record goes from 20 bytes to 22, and its length byte
    // from 0x12 to 0x14.
    ASSERT_EQ(record.size(), 22u);
    EXPECT_EQ(record[1], 0x14);
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 10, record.end()),
              bytes({0x05, 0x90, 0xFF, 0x01, 0xFF, 0x11, 0x05, 0x80, 0xFF, 0x00, 0xFF, 0x11}));
    EXPECT_EQ(description(8), "User Defined Scale - velocity controlled by socket 2");

    // A second model has to get the control socket from the stored record, since it shares no
    // dialog state with the first. The record holds no fixed velocity any more, and the slider
    // then reads 100, the 0x64 of a new record.
    UserSequenceEditorModel again(working.workingBlock, prompter);
    load(again, 8);
    EXPECT_FALSE(again.changed());
    EXPECT_EQ(again.velocityText(), "skt 2");
    EXPECT_EQ(again.velocity().position(), 100);
}

TEST_F(UserSequenceEditorTest, AdvancedCloseWritesTimeoutAndFlagsOnly) {
    load(editor, 8);
    {
        auto advanced = editor.openAdvanced();
        EXPECT_EQ(advanced.timeoutPosition(), 2);
        EXPECT_EQ(advanced.timeoutText(), "1.0");
        EXPECT_FALSE(advanced.timeoutOn());
        // Closing writes the flags even if nothing was touched: byte 3 is 0x00 in a new record
        // applied without this dialog and 0xC0 after it.
        editor.closeAdvanced(advanced);
    }
    EXPECT_EQ(working.workingRecord[3], 0xC0);
    EXPECT_EQ(working.workingRecord[2], 0x8A);

    auto dropped = editor.openAdvanced();
    // Timeout changes stay in the dialog object until closeAdvanced, so dropping it loses them.
    // The velocity group differs, as it acts at once.
    dropped.setTimeoutOn(true);
    dropped.moveTimeout(9);
    editor.advancedDropped();
    EXPECT_EQ(working.workingRecord[2], 0x8A) << "the close box writes nothing";
    EXPECT_EQ(working.workingRecord[3], 0xC0);

    auto defaults = editor.openAdvanced();
    defaults.setVelocityControlled(true);
    // Resets the velocity group too and switches the timeout on. In byte 2 the top bit means off,
    // so 0x8A becomes 0x0A with the time itself still 1.0.
    defaults.defaults();
    EXPECT_TRUE(defaults.timeoutOn()) << "unlike the scale editor's";
    EXPECT_FALSE(defaults.velocityControlled());
    editor.closeAdvanced(defaults);
    EXPECT_EQ(working.workingRecord[2], 0x0A);
    EXPECT_EQ(working.workingRecord[3], 0x00);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    EXPECT_EQ(doc.slots[8][2], 0x0A);
}

TEST_F(UserSequenceEditorTest, KeysEnterNotesAndSoundThem) {
    load(editor, 8);
    editor.pressChannel(3);
    editor.moveVelocity(90);
    // Inserting at index 2 puts an empty "---" line before E 3, and the next key pressed fills
    // that line instead of adding one.
    editor.setSelection({2}, 2);
    editor.insert();
    EXPECT_EQ(editor.listLines(), (std::vector<std::string>{"C 3", "D 3", "---", "E 3"}));
    // Channel 3 is sent as 2 in the low half of the status byte, giving 0x92 for the press and
    // 0x82 for the release. Both carry the chosen velocity 90.
    EXPECT_EQ(editor.pressKey(65), bytes({0x92, 65, 90}));
    EXPECT_EQ(editor.releaseKey(65), bytes({0x82, 65, 90}));
    EXPECT_EQ(notes(), (std::vector<int>{60, 62, 65, 64}));
    EXPECT_TRUE(editor.keyLit(65));
    EXPECT_EQ(editor.keyFill(65), kHighlightRed);
    EXPECT_FALSE(editor.keyLit(61));

    // The loop ends because each accepted key adds a note. The assertion stops it if a key is
    // refused early, which would otherwise leave it running forever.
    while (sequenceNoteCount(working.workingBlock) < 64) {
        ASSERT_FALSE(editor.pressKey(70).empty());
    }
    EXPECT_TRUE(editor.pressKey(71).empty()) << "the 65th note does not sound";
    EXPECT_EQ(sequenceNoteCount(working.workingBlock), 64u);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Too many notes in the User Defined Scale");
    ASSERT_EQ(apply(editor, 8), Result::Success);
    EXPECT_EQ(doc.slots[8][6], 64);
    // Three bytes before the notes plus 64 notes.
    EXPECT_EQ(doc.userSequenceBlocks[0].length, 67);
}

TEST_F(UserSequenceEditorTest, EmptyListIsRefusedAtApply) {
    load(editor, 8);
    editor.setSelection({0, 1, 2}, 0);
    editor.removeSelected();
    EXPECT_TRUE(editor.listLines().empty());
    // The refusal comes before anything is written: the slot stays zeroed and the block stays
    // free.
    EXPECT_EQ(apply(editor, 8), Result::Failed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "At least one note must be selected.");
    EXPECT_EQ(prompter.messages[0].caption, "User Defined Scale Configuration");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(doc.slots[8], SocketSlot{});
    EXPECT_EQ(doc.userSequenceBlocks[0].inUse, 0u);
}

TEST_F(UserSequenceEditorTest, AllSixteenBlocksInUse) {
    for (auto& block : doc.userSequenceBlocks) {
        block.inUse = 1;
    }
    doc.slots[9] = SocketSlot{};
    // The new sequence needs a block of its own and none is free, so load asks for the editor to
    // be cancelled rather than opening it.
    EXPECT_EQ(load(editor, 9), LoadOutcome::CancelRequested);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Unable to assign a new User Defined Scale block.");
    EXPECT_EQ(prompter.messages[0].caption, "User Defined Scale Configuration");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);

    // A socket that plays a sequence opens it all the same.
    playBlock(10, 6);
    // No free block is needed here, because the record in slot 10 already names block 6.
    ASSERT_EQ(load(editor, 10), LoadOutcome::Loaded);
    EXPECT_EQ(editor.blockNumber(), 6);
    EXPECT_FALSE(editor.changed());
}

TEST_F(UserSequenceEditorTest, FreedBlockIsTakenAgain) {
    for (int n = 0; n <= 3; ++n) {
        playBlock(8 + n, n);
    }
    ScaleEditorModel scale;
    load(scale, 11);
    // Overwriting the sequence in slot 11 with a scale gives its block back, which makes 3 the
    // lowest free number for socket 12.
    ASSERT_EQ(apply(scale, 11), Result::Success);
    EXPECT_EQ(doc.userSequenceBlocks[3].inUse, 0u);
    load(editor, 12);
    EXPECT_EQ(editor.blockNumber(), 3);

    // A block that a slot still plays is never taken, even with inUse clear.
    doc.userSequenceBlocks[4].inUse = 0;
    playBlock(13, 4);
    // Cleared after playBlock, so the record in slot 13 is the one sign left that block 4 is
    // taken.
    doc.userSequenceBlocks[4].inUse = 0;
    // Block 3 must be committed before the next load, or it would still count as free. Blocks 0 to
    // 4 are then all played, which leaves 5.
    ASSERT_EQ(apply(editor, 12), Result::Success);
    load(editor, 14);
    EXPECT_EQ(editor.blockNumber(), 5);
}

TEST_F(UserSequenceEditorTest, LoadThenApplyKeepsRecordAndBlock) {
    load(editor, 15);
    // Every setting is moved off its starting value, so a field that the second load or apply
    // resets would show up as a difference.
    editor.pressChannel(11);
    editor.moveVelocity(12);
    editor.setSelection({0}, 0);
    editor.moveDown();
    auto advanced = editor.openAdvanced();
    advanced.setTimeoutOn(true);
    advanced.moveTimeout(4);
    editor.closeAdvanced(advanced);
    ASSERT_EQ(apply(editor, 15), Result::Success);
    // Fields the editor carries from a record made elsewhere.
    doc.slots[15][4] = 9;
    doc.slots[15][5] = 190;
    doc.slots[15][7] = 1;
    doc.slots[15][9] = 3;
    const auto record = stored(15);
    const UserSequenceBlock block = doc.userSequenceBlocks[0];

    // A fresh model starts without the first one's state; what it shows comes from the stored
    // record and block.
    UserSequenceEditorModel fresh(working.workingBlock, prompter);
    load(fresh, 15);
    EXPECT_FALSE(fresh.changed());
    EXPECT_EQ(fresh.listLines(), (std::vector<std::string>{"D 3", "C 3", "E 3"}));
    // Channels count from 0 here, so index 10 is the channel 11 pressed above.
    EXPECT_TRUE(fresh.channels().lit(10));
    ASSERT_EQ(apply(fresh, 15), Result::Success);
    EXPECT_EQ(stored(15), record);
    EXPECT_EQ(doc.userSequenceBlocks[0], block);
}

TEST_F(UserSequenceEditorTest, ForeignBlockCodeIsTheBlockItIsIn) {
    playBlock(8, 2);
    doc.userSequenceBlocks[2].code = 0x07; // would make the record name no block
    load(editor, 8);
    EXPECT_EQ(editor.blockNumber(), 2);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    // The block's position decides: 0x40 + 2 = 0x42 goes into both the record and the block, and
    // the stray 0x07 is replaced.
    EXPECT_EQ(doc.slots[8][8], 0x42);
    EXPECT_EQ(doc.userSequenceBlocks[2].code, 0x42);
}

} // namespace
} // namespace trimbelo
