/*
 * Runs the digital output editor through the steps of the shared fixture: a slot is copied into
 * the working record, the editor loads and edits that copy, and a successful apply stores it in
 * the document with a fresh description. The tests fix the six stored bytes, where byte 4 holds
 * channel and filter together and byte 5 holds the note. Load has to come before the edits, since
 * it decides whether the record is kept or replaced.
 */
#include "editors/digitaloutput/DigitalOutputEditorModel.h"

#include "EditorFixture.h"

namespace trimbelo {
namespace {

using testing::bytes;

class DigitalOutputEditorTest : public testing::EditorFixture {
protected:
    DigitalOutputEditorModel editor;
};

TEST_F(DigitalOutputEditorTest, NewDigitalOutputAppliedUnchanged) {
    load(editor, 0);
    EXPECT_TRUE(editor.changed());
    EXPECT_TRUE(editor.channels().lit(0));
    EXPECT_TRUE(editor.keyLit(60));
    ASSERT_EQ(apply(editor, 0), Result::Success);
    // The first byte carries the socket index in its low bits (0xA5 on socket 5), and 0x04 counts
    // the bytes after the first two.
    EXPECT_EQ(stored(0), bytes({0xA0, 0x04, 0x00, 0x00, 0x00, 0x3C}));
    EXPECT_EQ(description(0), "Digital Output - Trigger note is Ch1, C3. (note filtering OFF)");
    EXPECT_FALSE(editor.changed());
}

TEST_F(DigitalOutputEditorTest, Channel10Note36Filtered) {
    load(editor, 5);
    // Buttons count from 1, the stored nibble and lit() from 0: button 10 is stored as 9, and with
    // the filter bit 0x80 byte 4 becomes 0x89.
    editor.pressChannel(10);
    editor.setFilter(true);
    editor.pressKey(36);
    editor.releaseKey();
    ASSERT_EQ(apply(editor, 5), Result::Success);
    EXPECT_EQ(stored(5), bytes({0xA5, 0x04, 0x00, 0x00, 0x89, 0x24}));
    EXPECT_EQ(description(5), "Digital Output - Trigger note is Ch10, C1. (note filtering ON)");
    EXPECT_TRUE(editor.channels().lit(9));
    EXPECT_FALSE(editor.channels().lit(0));
    EXPECT_EQ(editor.keyFill(36), kHighlightRed);
    EXPECT_EQ(editor.keyFill(60), kWhiteKeyColour);
}

TEST_F(DigitalOutputEditorTest, NewRecordKeepsBytesTwoAndThreeOfTheSlot) {
    doc.slots[2] = SocketSlot{};
    const auto chord = bytes(
        {0x22, 0x0D, 0x8A, 0x3F, 0x7F, 0x35, 0x7F, 0x03, 0x90, 0x3C, 0x64, 0x03, 0x80, 0x3C, 0x64});
    std::copy(chord.begin(), chord.end(), doc.slots[2].begin());
    load(editor, 2);
    ASSERT_EQ(apply(editor, 2), Result::Success);
    // 0x8A and 0x3F come from the chord that was in the slot; only the header, trigger byte and
    // note are written anew.
    EXPECT_EQ(stored(2), bytes({0xA2, 0x04, 0x8A, 0x3F, 0x00, 0x3C}));
}

TEST_F(DigitalOutputEditorTest, TheKeyPressedIsTheNote) {
    load(editor, 0);
    editor.releaseKey();
    EXPECT_EQ(editor.triggerNote(), 60) << "a release without a press";
    editor.pressKey(0);
    editor.releaseKey(); // wherever the pointer is then
    EXPECT_EQ(editor.triggerNote(), 0);
    ASSERT_EQ(apply(editor, 0), Result::Success);
    EXPECT_EQ(description(0), "Digital Output - Trigger note is Ch1, C-2. (note filtering OFF)");
}

TEST_F(DigitalOutputEditorTest, StoredRecordLoadsUnchanged) {
    doc.slots[7] = SocketSlot{};
    const auto record = bytes({0xA7, 0x04, 0x11, 0x22, 0x5F, 0x7F});
    std::copy(record.begin(), record.end(), doc.slots[7].begin());
    load(editor, 7);
    EXPECT_FALSE(editor.changed());
    EXPECT_TRUE(editor.channels().lit(15));
    EXPECT_FALSE(editor.filter());
    EXPECT_EQ(editor.describeText(),
              "Digital Output - Trigger note is Ch16, G8. (note filtering ON)")
        << "bits 4-6 show filtering too";
    // Button 3 puts 2 in the low nibble, so 0x5F becomes 0x52 in the working record before apply
    // is called.
    editor.pressChannel(3);
    EXPECT_EQ(working.workingRecord[4], 0x52) << "the high bits stay";
    ASSERT_EQ(apply(editor, 7), Result::Success);
    EXPECT_EQ(stored(7), bytes({0xA7, 0x04, 0x11, 0x22, 0x52, 0x7F}));
}

} // namespace
} // namespace trimbelo
