/*
 * Runs the controller editor's model through loading, editing and applying on a document, then
 * checks the stored bytes and the description made with them. The fixture's load and apply move a
 * record between a document slot and the model, and nothing reaches the slot before a successful
 * apply. Channel buttons count from 1, whereas the model's channel lists and lights count from 0.
 * Where a test asks whether a record loads back, it uses a second model, so that no state left in
 * the first can hide a loss.
 */
#include "editors/controller/ControllerEditorModel.h"

#include "EditorFixture.h"
#include "editors/scale/ScaleEditorModel.h"

namespace trimbelo {
namespace {

using testing::bytes;

// Names count from 1 while their places count from 0, so a mix-up of the two shows in the text.
// The count says how many places are valid; a name stored past it is not used.
NameList numberedControllers() {
    NameList list;
    for (int k = 0; k < kNameCount; ++k) {
        list.names[static_cast<std::size_t>(k)] = "Controller " + std::to_string(k + 1);
    }
    list.count = kNameCount;
    return list;
}

class ControllerEditorTest : public testing::EditorFixture {
protected:
    // Byte 10 is the length in bytes of the channel messages, which begin at byte 11. The slot
    // must already hold an applied record.
    std::vector<std::uint8_t> templates(int socket) const {
        const auto r = stored(socket);
        return {r.begin() + 11, r.begin() + 11 + r[10]};
    }

    // Has to stand before the editor, which is constructed from it.
    NameList names = numberedControllers();
    ControllerEditorModel editor{names};
};

TEST_F(ControllerEditorTest, NewControllerAppliedUnchanged) {
    load(editor, 8);
    EXPECT_TRUE(editor.changed());
    EXPECT_TRUE(editor.controllerListEnabled());
    EXPECT_EQ(editor.controllerListSelection(), 0);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    // Byte 1 is the length less 2: 14 for 16 bytes. Byte 6 counts the values of the range, 0x80
    // for 0 to 127, and byte 7 is the lowest. One message of 4 bytes follows, then a 0 for the
    // empty off list.
    EXPECT_EQ(stored(8), bytes({0x50, 0x0E, 0x80, 0x00, 0x00, 0xFE, 0x80, 0x00, 0x00, 0x00, 0x04,
                                0xB0, 0x00, 0xFF, 0x01, 0x00}));
    EXPECT_EQ(description(8), "Controller - Controller 1, Range - 0 to 127, Channel(s) - 1");
}

TEST_F(ControllerEditorTest, ChannelsAreStoredInTheOrderSwitchedOn) {
    load(editor, 8);
    editor.selectController(7);
    editor.pressChannel(3);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    EXPECT_EQ(doc.slots[8][1], 0x12);
    EXPECT_EQ(templates(8), bytes({0xB0, 0x07, 0xFF, 0x01, 0xB2, 0x07, 0xFF, 0x01}));
    EXPECT_EQ(description(8), "Controller - Controller 8, Range - 0 to 127, Channel(s) - 1, 3");

    // Switching a channel off and on again moves it to the end of the order, behind channel 3.
    editor.pressChannel(1);
    editor.pressChannel(1);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    EXPECT_EQ(templates(8), bytes({0xB2, 0x07, 0xFF, 0x01, 0xB0, 0x07, 0xFF, 0x01}));
    EXPECT_EQ(description(8), "Controller - Controller 8, Range - 0 to 127, Channel(s) - 3, 1");
    EXPECT_TRUE(editor.channels().lit(0));
    EXPECT_TRUE(editor.channels().lit(2));
    EXPECT_FALSE(editor.channels().lit(1));
}

TEST_F(ControllerEditorTest, AftertouchLoadsBackWithItsChannels) {
    load(editor, 9);
    // A new controller starts with channel 1 on, so this press switches it off.
    editor.pressChannel(1);
    editor.pressChannel(2);
    editor.pressChannel(5);
    editor.chooseMessageKind(ControllerMessageKind::Aftertouch);
    EXPECT_FALSE(editor.controllerListEnabled());
    ASSERT_EQ(apply(editor, 9), Result::Success);
    EXPECT_EQ(doc.slots[9][1], 0x10);
    // Aftertouch carries no controller number, so a message takes 3 bytes instead of 4. Two
    // channels give 12 + 6 = 18 bytes, a length byte of 0x10, and the off length in byte 17.
    EXPECT_EQ(templates(9), bytes({0xD1, 0xFF, 0x01, 0xD4, 0xFF, 0x01}));
    EXPECT_EQ(doc.slots[9][17], 0x00) << "no off templates";

    ControllerEditorModel fresh(names);
    load(fresh, 9);
    EXPECT_FALSE(fresh.changed());
    EXPECT_EQ(fresh.messageKind(), ControllerMessageKind::Aftertouch);
    EXPECT_EQ(fresh.activeChannels(), (std::vector<int>{1, 4}));
    EXPECT_FALSE(fresh.controllerListEnabled());
    EXPECT_EQ(fresh.controllerNumber(), 0) << "byte 12 of an aftertouch record is 0xFF";
}

TEST_F(ControllerEditorTest, PitchBendFalling) {
    load(editor, 8);
    editor.pressChannel(1);
    editor.pressChannel(16);
    editor.chooseMessageKind(ControllerMessageKind::PitchBend);
    editor.setFalling(true);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    const auto r = stored(8);
    EXPECT_EQ(std::vector<std::uint8_t>(r.begin() + 11, r.begin() + 15),
              bytes({0xEF, 0x00, 0xFF, 0x01}));
    EXPECT_EQ(r[3], 0x01);
    EXPECT_EQ(r[1], 0x0E);
}

TEST_F(ControllerEditorTest, SlidersKeepTheRangeOrdered) {
    load(editor, 8);
    // Equal sliders are pulled one apart: at the bottom the highest gives way, at the top the
    // lowest.
    editor.moveSliders(0, 0);
    EXPECT_EQ(editor.lowest(), 0);
    EXPECT_EQ(editor.highest(), 1);
    editor.moveSliders(127, 127);
    EXPECT_EQ(editor.lowest(), 126);
    EXPECT_EQ(editor.highest(), 127);
    ASSERT_EQ(apply(editor, 8), Result::Success);
    // The range is stored as a count and a start: 126 to 127 is 2 values from 126.
    EXPECT_EQ(doc.slots[8][6], 2);
    EXPECT_EQ(doc.slots[8][7], 126);
}

TEST_F(ControllerEditorTest, ApplyNeedsAnActiveChannel) {
    load(editor, 8);
    editor.pressChannel(1);
    EXPECT_EQ(apply(editor, 8), Result::Failed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "At least one channel MUST be active.");
    EXPECT_EQ(prompter.messages[0].caption, "Controller Configuration");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(doc.slots[8], SocketSlot{});
    EXPECT_TRUE(editor.changed());
    // The refused apply kept the edit, so switching one channel on again is enough to succeed.
    editor.pressChannel(1);
    EXPECT_EQ(apply(editor, 8), Result::Success);
}

TEST_F(ControllerEditorTest, LoadThenApplyKeepsTheRecord) {
    load(editor, 14);
    editor.selectController(74);
    editor.pressChannel(6);
    editor.pressChannel(12);
    editor.moveSliders(20, 100);
    editor.setFalling(true);
    ASSERT_EQ(apply(editor, 14), Result::Success);
    // The levels are patched in the stored record with values that differ from the defaults 0 and
    // 254. An editor that wrote its defaults instead of what it loaded would fail here.
    doc.slots[14][4] = 11;
    doc.slots[14][5] = 240;
    const auto before = stored(14);
    ControllerEditorModel fresh(names);
    load(fresh, 14);
    EXPECT_FALSE(fresh.changed());
    ASSERT_EQ(apply(fresh, 14), Result::Success);
    EXPECT_EQ(stored(14), before);
}

TEST_F(ControllerEditorTest, ScaleRecordLoadsAsANewController) {
    // A real scale record is refused by the controller reader, and none of its values may leak
    // into the new controller.
    ScaleEditorModel scale;
    load(scale, 8);
    ASSERT_EQ(apply(scale, 8), Result::Success);
    load(editor, 8);
    EXPECT_TRUE(editor.changed());
    EXPECT_EQ(editor.activeChannels(), (std::vector<int>{0}));
    EXPECT_EQ(editor.messageKind(), ControllerMessageKind::Controller);
    EXPECT_EQ(editor.lowest(), 0);
    EXPECT_EQ(editor.highest(), 127);
    EXPECT_EQ(editor.fields().levelLow, 0) << "not the scale's 5";
}

TEST_F(ControllerEditorTest, SixteenChannelsAreCutToTheField) {
    load(editor, 8);
    for (int button = 2; button <= 16; ++button) {
        editor.pressChannel(button);
    }
    ASSERT_EQ(apply(editor, 8), Result::Success);
    // Sixteen messages of 4 bytes plus 12 other bytes make 76, less 2.
    EXPECT_EQ(doc.slots[8][1], 74);
    const std::string full = editor.describeText();
    EXPECT_EQ(full, "Controller - Controller 1, Range - 0 to 127, Channel(s) - 1, 2, 3, 4, 5, 6, "
                    "7, 8, 9, 10, 11, 12, 13, 14, 15, 16");
    // The full text has 111 characters, and the cut to 99 falls right after "13". The editor's own
    // text stays whole; the stored one is shortened.
    EXPECT_EQ(description(8), full.substr(0, 99));
    EXPECT_EQ(description(8).size(), 99u);
}

TEST_F(ControllerEditorTest, ControllerNumberPastTheListSelectsNothing) {
    NameList shortList = names;
    shortList.count = 10;
    editor.setControllerNames(shortList);
    load(editor, 8);
    // The number is accepted although the list holds ten names; just the selection and the name in
    // the text stay empty.
    editor.selectController(12);
    EXPECT_EQ(editor.controllerListSelection(), std::nullopt);
    EXPECT_EQ(editor.describeText(), "Controller - , Range - 0 to 127, Channel(s) - 1");
}

} // namespace
} // namespace trimbelo
