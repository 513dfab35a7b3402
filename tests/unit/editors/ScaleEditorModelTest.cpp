#include "editors/scale/ScaleEditorModel.h"

#include "EditorFixture.h"

namespace trimbelo {
namespace {

using testing::bytes;

class ScaleEditorTest : public testing::EditorFixture {
protected:
    // Calls dragOntoKey() for each key after the first, up to and including the last, in either
    // direction: 60 to 72 begins on 60 and passes 61, 62 and so on to 72. With equal arguments the
    // loop does not run, and the drag begins and ends on one key.
    void dragRange(int from, int to) {
        editor.beginRangeDrag(from);
        const int step = from < to ? 1 : -1;
        for (int n = from + step; n != to + step; n += step) {
            editor.dragOntoKey(n);
        }
        editor.endRangeDrag();
    }

    ScaleEditorModel editor;
};

TEST_F(ScaleEditorTest, NewScaleAppliedUnchanged) {
    load(editor, 8);
    EXPECT_TRUE(editor.changed()) << "a new scale can be applied at once";
    ASSERT_EQ(apply(editor, 8), Result::Success);
    // Byte 1 counts the bytes after it: 0x12 is 18, for 20 in all. Byte 6 is the number of notes,
    // 0x18 = 24, and byte 7 the first index, 0x3C = 60, which gives C3 to B4 in the chromatic
    // scale.
    EXPECT_EQ(stored(8), bytes({0x50, 0x12, 0x8A, 0xC0, 0x05, 0xFE, 0x18, 0x3C, 0x00, 0x00,
                                0x04, 0x90, 0xFF, 0x01, 0x64, 0x04, 0x80, 0xFF, 0x00, 0x64}));
    EXPECT_EQ(description(8), "Chromatic Scale in C, on Channel 1, from note C3 to B4");
    EXPECT_FALSE(editor.changed());
    EXPECT_TRUE(editor.channels().lit(0));
    EXPECT_EQ(editor.velocityText(), "100");
}

TEST_F(ScaleEditorTest, VelocityControlledFromSocket3) {
    load(editor, 8);
    auto advanced = editor.openAdvanced();
    advanced.setVelocityControlled(true);
    advanced.pressSocketButton(3);
    editor.advancedClosed();
    EXPECT_EQ(editor.velocityText(), "skt 3");
    EXPECT_FALSE(editor.velocityEnabled());
    ASSERT_EQ(apply(editor, 8), Result::Success);
    const auto record = stored(8);
    ASSERT_EQ(record.size(), 22u);
    EXPECT_EQ(record[1], 0x14);
    // In both messages the fixed velocity 0x64 gives way to two bytes, 0xFF and 0x12 for socket 3,
    // and the leading count goes from 4 to 5. The record therefore grows from 20 to 22 bytes and
    // byte 1 from 0x12 to 0x14.
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 10, record.end()),
              bytes({0x05, 0x90, 0xFF, 0x01, 0xFF, 0x12, 0x05, 0x80, 0xFF, 0x00, 0xFF, 0x12}));
    EXPECT_EQ(description(8), "Chromatic Scale in C, on Channel 1, from note C3 to B4 - velocity "
                              "controlled by socket 3");

    ScaleEditorModel other;
    load(other, 8);
    // A controlled record holds no velocity number, so the slider comes up at 100 while the text
    // names the socket.
    EXPECT_EQ(other.velocity().position(), 100);
    EXPECT_EQ(other.velocityText(), "skt 3");
    EXPECT_FALSE(other.changed());
}

TEST_F(ScaleEditorTest, TimeoutOnAndDecreasingPitch) {
    load(editor, 8);
    auto advanced = editor.openAdvanced();
    advanced.setTimeoutOn(true);
    advanced.moveTimeout(5);
    EXPECT_EQ(advanced.timeoutText(), "2.5");
    advanced.setDecreasing(true);
    editor.advancedClosed();
    ASSERT_EQ(apply(editor, 8), Result::Success);
    // Position 5 is 25 tenths, or 0x19, and bit 7 is clear because the timeout is on. A new scale
    // has 0x8A here: 10 tenths, with the bit set for off.
    EXPECT_EQ(doc.slots[8][2], 0x19);
    EXPECT_EQ(doc.slots[8][3], 0x01);
}

TEST_F(ScaleEditorTest, AdvancedDefaultsAndClosingWithoutChanges) {
    doc.slots[9] = SocketSlot{};
    load(editor, 9);
    ASSERT_EQ(apply(editor, 9), Result::Success);
    // This load reads the record just written, so changed() starts out false and only closing the
    // advanced settings can account for Apply being enabled.
    load(editor, 9);
    EXPECT_FALSE(editor.changed());
    editor.openAdvanced();
    editor.advancedClosed();
    EXPECT_TRUE(editor.applyEnabled()) << "closing without changes still enables Apply";

    auto advanced = editor.openAdvanced();
    advanced.setTimeoutOn(true);
    advanced.moveTimeout(8);
    advanced.setDecreasing(true);
    advanced.setVelocityControlled(true);
    advanced.pressSocketButton(6);
    // Each setting was moved off its default first, so the checks below fail if defaults() leaves
    // one of them alone.
    advanced.defaults();
    EXPECT_FALSE(advanced.timeoutOn());
    EXPECT_EQ(advanced.timeoutPosition(), 2);
    EXPECT_EQ(advanced.timeoutText(), "1.0");
    EXPECT_FALSE(advanced.decreasing());
    EXPECT_FALSE(advanced.velocityControlled());
    EXPECT_TRUE(advanced.socketButtonPressed(1));
}

TEST_F(ScaleEditorTest, RangeDraggedEitherWayIsStoredAlike) {
    load(editor, 8);
    editor.selectScale(1, 0);
    dragRange(60, 72);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    const auto upwards = stored(8);

    load(editor, 8);
    dragRange(72, 60);
    EXPECT_TRUE(editor.changed());
    ASSERT_EQ(apply(editor, 8), Result::Success);
    EXPECT_EQ(stored(8), upwards);
    EXPECT_EQ(upwards[6], 8); // C3 to C4 in major: eight notes
    EXPECT_EQ(description(8), "Major Scale in C, on Channel 1, from note C3 to C4");

    // A key's accessible press, which cannot drag, ends the range where a drag from the
    // range's start would.
    load(editor, 8);
    dragRange(60, 65);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    editor.endRangeAt(72);
    EXPECT_FALSE(editor.dragging());
    EXPECT_TRUE(editor.changed());
    EXPECT_EQ(editor.lowNote(), 60);
    EXPECT_EQ(editor.highNote(), 72);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    EXPECT_EQ(stored(8), upwards);
    // Onto the start: one key; past the keyboard: its end.
    editor.endRangeAt(60);
    EXPECT_EQ(editor.highNote(), 60);
    editor.endRangeAt(200);
    EXPECT_EQ(editor.highNote(), 108);
}

TEST_F(ScaleEditorTest, MajorInDDescribesTheExample) {
    load(editor, 8);
    editor.selectScale(1, 2);
    dragRange(60, 72);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    // Neither 60 nor 72 belongs to D major, so the stored range shrinks to 61, 62, 64, 66, 67, 69
    // and 71: seven notes, the first at index 20.
    EXPECT_EQ(doc.slots[8][7], 20);
    EXPECT_EQ(doc.slots[8][6], 7);
    EXPECT_EQ(description(8), "Major Scale in D, on Channel 1, from note C#/Db3 to B3");
    EXPECT_TRUE(editor.keyLit(61));
    EXPECT_FALSE(editor.keyLit(60));
    EXPECT_FALSE(editor.keyLit(73)) << "a scale note outside the range";
    EXPECT_EQ(editor.keyFill(71), kHighlightRed);
    EXPECT_EQ(editor.keyFill(60), kWhiteKeyColour);
}

TEST_F(ScaleEditorTest, RangeWithoutScaleNotesIsRefused) {
    load(editor, 8);
    editor.selectScale(8, 0); // Arpeggio Major: 60, 64, 67...
    dragRange(61, 63);
    // Copied before apply() to show that a refusal leaves the working record as it was. The slot,
    // the changed state and the dragged range must survive as well.
    const SocketSlot before = working.workingRecord;
    EXPECT_EQ(apply(editor, 8), Result::Failed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "At least one note must be selected.");
    EXPECT_EQ(prompter.messages[0].caption, "Scale Configuration");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(working.workingRecord, before);
    EXPECT_EQ(doc.slots[8], SocketSlot{});
    EXPECT_TRUE(editor.changed());
    EXPECT_EQ(editor.lowNote(), 61);
    EXPECT_EQ(editor.highNote(), 63);
}

TEST_F(ScaleEditorTest, ChromaticKeepsTheKeyInForce) {
    load(editor, 8);
    editor.selectScale(1, 5);
    EXPECT_TRUE(editor.keyListEnabled());
    // The chromatic scale disables the key list but does not reset the key to 0. The key still
    // counts in the record: index 55 plus key 5 is note 60, and 83 - 60 + 1 makes 24 notes.
    editor.selectScale(0, 5);
    EXPECT_FALSE(editor.keyListEnabled());
    dragRange(60, 83);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    EXPECT_EQ(doc.slots[8][7], 55);
    EXPECT_EQ(doc.slots[8][6], 24);
    EXPECT_EQ(doc.slots[8][9], 5);
    EXPECT_EQ(description(8), "Chromatic Scale in F, on Channel 1, from note C3 to B4");
}

TEST_F(ScaleEditorTest, LoadThenApplyKeepsTheRecord) {
    load(editor, 12);
    editor.selectScale(4, 7);
    editor.pressChannel(16);
    editor.moveVelocity(33);
    dragRange(90, 40);
    auto advanced = editor.openAdvanced();
    advanced.setTimeoutOn(true);
    advanced.moveTimeout(7);
    advanced.setDecreasing(true);
    editor.advancedClosed();
    ASSERT_EQ(apply(editor, 12), Result::Success);
    // A new scale has 0x05 and 0xFE in these two bytes. With other values here, the comparison at
    // the end fails if the editor writes its own numbers instead of those it loaded.
    doc.slots[12][4] = 17; // level window of a record from elsewhere
    doc.slots[12][5] = 201;
    const auto before = stored(12);

    ScaleEditorModel fresh;
    load(fresh, 12);
    EXPECT_FALSE(fresh.changed());
    EXPECT_TRUE(fresh.channels().lit(15));
    EXPECT_FALSE(fresh.channels().lit(0));
    ASSERT_EQ(apply(fresh, 12), Result::Success);
    EXPECT_EQ(stored(12), before);
}

TEST_F(ScaleEditorTest, OtherKindsLoadAsANewScale) {
    SocketSlot sequence{};
    // Laid out like a scale except for byte 8, where 0x41 is no scale number. The controller
    // variant has a small number there, so byte 11, 0xB3 instead of 0x90, has to give it away.
    const auto scaleLike = bytes({0x50, 0x12, 0x8A, 0x00, 0x05, 0xFE, 0x03, 0x00, 0x41, 0x00,
                                  0x04, 0x90, 0xFF, 0x01, 0x64, 0x04, 0x80, 0xFF, 0x00, 0x64});
    std::copy(scaleLike.begin(), scaleLike.end(), sequence.begin());
    SocketSlot controller = sequence;
    controller[8] = 0x02;
    controller[11] = 0xB3;
    for (const SocketSlot& slot : {sequence, controller}) {
        doc.slots[10] = slot;
        load(editor, 10);
        EXPECT_TRUE(editor.changed());
        EXPECT_EQ(editor.scale(), 0);
        EXPECT_EQ(editor.lowNote(), 60);
        EXPECT_EQ(editor.highNote(), 83);
        EXPECT_EQ(editor.describeText(), "Chromatic Scale in C, on Channel 1, from note C3 to B4");
    }
}

TEST_F(ScaleEditorTest, LongDescriptionIsCutToTheField) {
    load(editor, 8);
    editor.selectScale(8, 1);
    editor.pressChannel(16);
    dragRange(24, 108);
    auto advanced = editor.openAdvanced();
    advanced.setVelocityControlled(true);
    advanced.pressSocketButton(8);
    // advancedClosed() is not called before this, yet the text below names the socket: the
    // velocity setting reaches the editor as soon as it is made.
    ASSERT_EQ(apply(editor, 8), Result::Success);
    const std::string full = editor.describeText();
    EXPECT_EQ(full, "Arpeggio Major Scale in C#/Db, on Channel 16, from note C#/Db0 to G#/Ab6 - "
                    "velocity controlled by socket 8");
    // The full text has 106 characters, so the stored one loses the last seven and ends in "by s".
    // Without this check a shorter text would pass without being cut.
    ASSERT_GT(full.size(), 99u);
    EXPECT_EQ(description(8), full.substr(0, 99));
}

TEST_F(ScaleEditorTest, DragNearTheFrameEdgesScrollsEverySecondMove) {
    load(editor, 8);
    EXPECT_EQ(editor.dragOutsideKeys(395, 400), 0) << "no drag";
    editor.beginRangeDrag(60);
    // Within a drag, the first move near an edge returns 0 and the second returns the direction: 1
    // at the right, -1 at the left.
    EXPECT_EQ(editor.dragOutsideKeys(395, 400), 0);
    EXPECT_EQ(editor.dragOutsideKeys(395, 400), 1);
    EXPECT_EQ(editor.highNote(), 108);
    EXPECT_EQ(editor.dragOutsideKeys(5, 400), 0);
    EXPECT_EQ(editor.dragOutsideKeys(5, 400), -1);
    // During a drag highNote() follows the moving end, even below key 60 where the drag began.
    EXPECT_EQ(editor.highNote(), 24);
    // A single move after a scroll returns 0 even at an edge, so a second one is needed to show
    // that the middle does not scroll.
    editor.dragOutsideKeys(200, 400);
    EXPECT_EQ(editor.dragOutsideKeys(200, 400), 0);
    // Moving over the key last dragged onto changes nothing.
    EXPECT_TRUE(editor.dragOntoKey(70));
    EXPECT_FALSE(editor.dragOntoKey(70));
    editor.endRangeDrag();
    EXPECT_FALSE(editor.dragOntoKey(72));
    EXPECT_EQ(editor.highNote(), 70);
}

} // namespace
} // namespace trimbelo
