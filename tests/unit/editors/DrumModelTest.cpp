/*
 * Checks the drum editor directly on a working record, without the framework that stores it. Load
 * either keeps a record that can be read as one drum note or writes a new drum record over it;
 * sound, velocity and the advanced settings then write straight into that same record. Most
 * expectations therefore look at the record's bytes, and apply mainly settles the changed state.
 * The direction of the trigger window isn't stored separately but read back from where the window
 * starts.
 */
#include "EditorFixture.h"
#include "RecordingPrompter.h"

#include "editors/drum/DrumModel.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using testing::newDocument;
using testing::recordBytes;
using testing::RecordingPrompter;
using testing::slotWith;

class DrumModelTest : public ::testing::Test {
protected:
    // Only notes 0 to 2 get names. The list is filled after drum was constructed with it, so the
    // names show up in the tests only because the model refers to this list instead of copying it.
    DrumModelTest() {
        names.count = 3;
        names.names[0] = "Kick";
        names.names[1] = "Snare";
        names.names[2] = "Hi-hat";
    }
    ConfigurationDocument doc = newDocument();
    SocketSlot working{};
    RecordingPrompter prompter;
    NameList names;
    DrumModel drum{names};

    void load(int socket, const SocketSlot& slot) {
        // The model keeps working on this member after Load, so the tests can read each edit here
        // without calling apply.
        working = slot;
        drum.Load(socket, working, doc);
    }
    // Bytes 3 to 6 are the low and high end of the trigger window, followed by those of the
    // release window.
    std::array<std::uint8_t, 4> windows() const {
        return {working[3], working[4], working[5], working[6]};
    }
    static std::array<std::uint8_t, 4> win(std::uint8_t a, std::uint8_t b, std::uint8_t c,
                                           std::uint8_t d) {
        return {a, b, c, d};
    }
};

TEST_F(DrumModelTest, AnotherKindsRecordIsReplacedByANewDrumRecord) {
    // The old record is 0x0D + 2 = 15 bytes long and the new one 0x0A + 2 = 12, so bytes 12 to 14
    // are left over and must read 0. The 0x77 at byte 15 marks where the clearing stops.
    load(10, slotWith({0x12, 0x0D, 0x8A, 0, 63, 0, 73, 3, 0x90, 60, 100, 3, 0x80, 60, 100, 0x77},
                      0x55));
    EXPECT_TRUE(drum.changed());
    EXPECT_TRUE(drum.applyEnabled());
    EXPECT_EQ(recordBytes(working),
              (std::vector<std::uint8_t>{0x12, 0x0A, 0x80, 0, 64, 0, 64, 3, 0x99, 60, 100, 0}));
    EXPECT_EQ(working[12], 0);
    EXPECT_EQ(working[14], 0);
    EXPECT_EQ(working[15], 0x77); // bytes behind the cleared ones stay
    EXPECT_EQ(classifyRecord(working), EditorKind::Drum);

    load(2, SocketSlot{});
    EXPECT_EQ(working[0], 0x22);
    EXPECT_EQ(drum.apply(prompter), Result::Success);
    EXPECT_FALSE(drum.applyEnabled());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(DrumModelTest, AOneNoteChannel10ChordIsKeptAsItStands) {
    // This record has a note-off part, which the editor's own drum record lacks (its last count is
    // 0). It still loads as a drum sound and must not be rewritten.
    const SocketSlot chord =
        slotWith({0x22, 0x0D, 0x80, 0, 64, 0, 74, 3, 0x99, 1, 90, 3, 0x89, 1, 90});
    load(2, chord);
    EXPECT_FALSE(drum.changed());
    EXPECT_EQ(working, chord);
    EXPECT_EQ(drum.velocity().position(), 90);
    EXPECT_EQ(drum.describeText(), "Drum sound Snare");
    EXPECT_EQ(drum.soundListSelection(), 1);
    EXPECT_EQ(drum.keyFill(1), kHighlightRed);
    EXPECT_EQ(drum.keyFill(2), kWhiteKeyColour);
    EXPECT_EQ(drum.keyFill(3), kBlackKeyColour);
}

TEST_F(DrumModelTest, SoundAndVelocityAreWrittenIntoTheRecordAtOnce) {
    load(9, SocketSlot{});
    ASSERT_EQ(drum.apply(prompter), Result::Success);
    // The return value is the note-on message for the chosen sound; its note and velocity also go
    // to bytes 9 and 10.
    EXPECT_EQ(drum.selectSound(2), (std::array<std::uint8_t, 3>{0x99, 2, 100}));
    EXPECT_EQ(working[9], 2);
    EXPECT_TRUE(drum.changed());
    drum.moveVelocity(127);
    EXPECT_EQ(working[10], 127);
    // Releasing a key selects its sound too, with the velocity set last. Note 81 lies beyond the
    // three names.
    EXPECT_EQ(drum.releaseKey(81), (std::array<std::uint8_t, 3>{0x99, 81, 127}));
    // A sound the list does not name: no selection, and no name is made up.
    EXPECT_FALSE(drum.soundListSelection().has_value());
    EXPECT_EQ(drum.describeText(), "Drum sound ");
}

TEST_F(DrumModelTest, AdvancedSliderSetsTheNearestLevel) {
    load(9, SocketSlot{});
    DrumAdvanced adv = drum.openAdvanced();
    EXPECT_EQ(adv.threshold().position(), 50);
    EXPECT_TRUE(adv.threshold().enabled());
    EXPECT_EQ(adv.direction(), TriggerDirection::Falling);

    // A Falling window starts at 0 and the slider sets its high end: 50 % of 127 is 63.5, which
    // becomes level 64.
    adv.moveThreshold(50);
    EXPECT_EQ(windows(), win(0, 64, 0, 64));
    adv.moveThreshold(0);
    EXPECT_EQ(windows(), win(0, 0, 0, 0));
    adv.moveThreshold(100);
    EXPECT_EQ(windows(), win(0, 127, 0, 127));
}

TEST_F(DrumModelTest, DirectionFlipsTurnTheWindowsOver) {
    load(9, SocketSlot{});
    ASSERT_EQ(drum.apply(prompter), Result::Success);
    DrumAdvanced adv = drum.openAdvanced();
    // Turning over makes the old high end the new low end, so 0..64 becomes 64..127; falling()
    // does the reverse with 32..127.
    adv.rising();
    EXPECT_EQ(windows(), win(64, 127, 64, 127));
    EXPECT_TRUE(drum.changed());
    adv.moveThreshold(25);
    EXPECT_EQ(windows(), win(32, 127, 32, 127));
    adv.rising(); // already ends at 127: nothing to turn
    EXPECT_EQ(windows(), win(32, 127, 32, 127));
    adv.falling();
    EXPECT_EQ(windows(), win(0, 32, 0, 32));

    // Rising at 0 % makes the window start at 0: it reads as Falling from then on, and the
    // next move sets the high end.
    adv.rising();
    adv.moveThreshold(0);
    EXPECT_EQ(windows(), win(0, 127, 0, 127));
    // A new dialog model takes direction and position from the bytes alone: 0..127 starts at 0, so
    // it is Falling at 100 %.
    DrumAdvanced reopened = drum.openAdvanced();
    EXPECT_EQ(reopened.direction(), TriggerDirection::Falling);
    EXPECT_EQ(reopened.threshold().position(), 100);
    reopened.moveThreshold(40);
    EXPECT_EQ(windows(), win(0, 51, 0, 51));

    // "Rising" on Falling at 100 % changes nothing; the record stays Falling.
    reopened.moveThreshold(100);
    reopened.rising();
    EXPECT_EQ(windows(), win(0, 127, 0, 127));

    reopened.defaults();
    EXPECT_EQ(windows(), win(0, 64, 0, 64));
    EXPECT_EQ(reopened.threshold().position(), 50);
    EXPECT_EQ(reopened.direction(), TriggerDirection::Falling);
}

TEST_F(DrumModelTest, SwitchedSocketShowsFiftyPercentAndKeepsItsWindows) {
    // Socket 1 is a switched one, where the threshold has no use. The window 20..127 would be
    // about 16 %, but the slider shows a fixed 50 and is disabled.
    const SocketSlot record = slotWith({0x21, 0x0A, 0x80, 20, 127, 20, 127, 3, 0x99, 38, 100, 0});
    load(1, record);
    {
        DrumAdvanced adv = drum.openAdvanced();
        EXPECT_EQ(adv.threshold().position(), 50);
        EXPECT_FALSE(adv.threshold().enabled());
        EXPECT_EQ(adv.direction(), TriggerDirection::Rising);
        // A move on the disabled slider must neither reach the record nor mark it as changed.
        adv.moveThreshold(80);
    }
    EXPECT_EQ(working, record);
    EXPECT_FALSE(drum.changed());
}

} // namespace
} // namespace trimbelo
