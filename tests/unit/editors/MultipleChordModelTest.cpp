/*
 * Checks the editor for up to four chords on one proportional socket, each triggered around its
 * own level, its point. Load reads the blocks of a record into chords or sets up defaults; key
 * presses, ticks and the advanced dialog change the model, and apply builds the record from the
 * enabled chords. Enabling or disabling a chord spreads all points evenly again, so it has to come
 * before points set by hand. The dialog works on copies that reach the model only through
 * closeAdvanced.
 */
#include "EditorFixture.h"
#include "RecordingPrompter.h"

#include "editors/multichord/MultipleChordModel.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using testing::newDocument;
using testing::recordBytes;
using testing::RecordingPrompter;
using testing::slotWith;

class MultipleChordTest : public ::testing::Test {
protected:
    ConfigurationDocument doc = newDocument();
    SocketSlot working{};
    RecordingPrompter prompter;
    MultipleChordModel model;

    void load(int socket, const SocketSlot& slot) {
        working = slot;
        model.Load(socket, working, doc);
    }
    std::vector<int> points() const {
        std::vector<int> out;
        for (const auto& c : model.chords()) {
            // -1 marks a disabled chord, so one comparison covers both the points and the ticks.
            out.push_back(c.enabled ? c.point : -1);
        }
        return out;
    }
};

// One C major block: window, note-ons, note-offs.
std::vector<std::uint8_t> cMajorBlock(std::uint8_t tl, std::uint8_t th, std::uint8_t rl,
                                      std::uint8_t rh) {
    // Each 15 counts the bytes of five three-byte messages, which makes a block 4 + 1 + 15 + 1 +
    // 15 = 36 bytes long.
    std::vector<std::uint8_t> b{tl, th, rl, rh, 15};
    for (const std::uint8_t n : {48, 60, 64, 67, 72}) {
        b.insert(b.end(), {0x90, n, 100});
    }
    b.push_back(15);
    for (const std::uint8_t n : {48, 60, 64, 67, 72}) {
        b.insert(b.end(), {0x80, n, 100});
    }
    return b;
}

TEST_F(MultipleChordTest, NewRecordHasTwoChordsAt42And84) {
    load(9, SocketSlot{});
    EXPECT_TRUE(model.changed());
    // The evenly spread points fit multiples of 128 / (n + 1) without its fraction: two chords
    // give 42 and 84, three give 32, 64 and 96, four give 25, 50, 75 and 100.
    EXPECT_EQ(points(), (std::vector<int>{42, 84, -1, -1}));
    EXPECT_EQ(model.timeout(), 0x8A);
    ASSERT_EQ(model.apply(prompter), Result::Success);

    std::vector<std::uint8_t> expected{0x11, 0, 0x8A};
    for (const auto& b : {cMajorBlock(35, 49, 30, 54), cMajorBlock(77, 91, 72, 96)}) {
        expected.insert(expected.end(), b.begin(), b.end());
    }
    // The length leaves out the first two bytes, so it can be filled in only when all blocks are
    // in place: 3 + 2 x 36 - 2 = 73.
    expected[1] = static_cast<std::uint8_t>(expected.size() - 2);
    EXPECT_EQ(recordBytes(working), expected);
    EXPECT_EQ(classifyRecord(working), EditorKind::MultipleChords);
    EXPECT_EQ(model.describeText(), "Multiple Chords.");
}

TEST(MultipleChordWindow, PointsNearTheEndsStayWithinTheLevels) {
    // The trigger window reaches 7 levels to each side of the point and the release window 12,
    // both cut to 0..127: 125 + 7 and 125 + 12 become 127.
    EXPECT_EQ(multipleChordWindow(125), (TriggerWindow{118, 127, 113, 127}));
    EXPECT_EQ(multipleChordWindow(42), (TriggerWindow{35, 49, 30, 54}));
    EXPECT_EQ(multipleChordWindow(3), (TriggerWindow{0, 10, 0, 15}));
}

TEST_F(MultipleChordTest, ThreeBlocksLoadAsThreeChordsAndPointsComeBackAsTriggerLowPlus7) {
    std::vector<std::uint8_t> bytes{0x13, 0, 0x19};
    // The first window is the one built for point 3, cut off at 0. Its low end no longer tells the
    // point, so it loads as 0 + 7 = 7.
    for (const auto& b : {cMajorBlock(0, 10, 0, 15), cMajorBlock(57, 71, 52, 76),
                          cMajorBlock(118, 127, 113, 127)}) {
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    bytes[1] = static_cast<std::uint8_t>(bytes.size() - 2);
    SocketSlot record{};
    std::ranges::copy(bytes, record.begin());

    load(11, record);
    EXPECT_FALSE(model.changed());
    EXPECT_EQ(points(), (std::vector<int>{7, 64, 125, -1}));
    EXPECT_TRUE(model.chords()[3].notes.empty());
    EXPECT_EQ(model.timeout(), 0x19);

    // Applied again: the first window moves to the point 7, the others stay.
    ASSERT_EQ(model.apply(prompter), Result::Success);
    EXPECT_EQ(working[3], 0);
    // Point 7 gives the window 0..14 where the record had 0..10. The comparison below skips the
    // three header bytes and this first 36-byte block.
    EXPECT_EQ(working[4], 14);
    EXPECT_TRUE(std::equal(bytes.begin() + 3 + 36, bytes.end(), working.begin() + 3 + 36));
}

TEST_F(MultipleChordTest, BlocksAreReadInTheRecordsOwnFrameAndAtMostFour) {
    // Five blocks, the first with no note-offs (a drum-like note): the first four load.
    std::vector<std::uint8_t> bytes{0x10, 0, 0x8A, 0, 14, 0, 19, 3, 0x99, 38, 100, 0};
    for (int i = 0; i < 4; ++i) {
        // Low ends of 20, 40, 60 and 80 give the points 27, 47, 67 and 87; the last belongs to the
        // fifth block and is dropped.
        const auto b = cMajorBlock(static_cast<std::uint8_t>(20 * i + 20), 0, 0, 0);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    bytes[1] = static_cast<std::uint8_t>(bytes.size() - 2);
    SocketSlot record{};
    std::ranges::copy(bytes, record.begin());
    ASSERT_EQ(classifyRecord(record), EditorKind::MultipleChords);

    load(8, record);
    EXPECT_EQ(points(), (std::vector<int>{7, 27, 47, 67}));
    EXPECT_EQ(model.chords()[0].notes.size(), 1u);
    EXPECT_EQ(model.chords()[0].notes[0].status, 0x99);
    // The current status comes from the first note of the displayed chord, here the drum-like one.
    EXPECT_EQ(model.currentStatus(), 0x99);
}

TEST_F(MultipleChordTest, LoadOfAnotherKindGivesTheDefaults) {
    load(9, slotWith({0x19, 0x0D, 0x8A, 0, 63, 0, 73, 3, 0x90, 60, 100, 3, 0x80, 60, 100}));
    EXPECT_TRUE(model.changed());
    EXPECT_EQ(points(), (std::vector<int>{42, 84, -1, -1}));
    // The disabled chords get default notes too, so ticking one later gives a chord that can be
    // built at once.
    for (const auto& c : model.chords()) {
        EXPECT_EQ(c.notes.size(), 5u);
    }
    EXPECT_EQ(model.displayedChord(), 0);
}

TEST_F(MultipleChordTest, UntickingTheOnlyEnabledChordWarnsAndKeepsIt) {
    load(9, SocketSlot{});
    model.setChordEnabled(1, false, prompter);
    // The remaining chord moves to the middle, 128 / 2 = 64.
    EXPECT_EQ(points(), (std::vector<int>{64, -1, -1, -1}));
    ASSERT_EQ(model.apply(prompter), Result::Success);
    EXPECT_EQ(classifyRecord(working), EditorKind::Chord); // one block reads as a chord

    // The apply above cleared the changed state, so the check at the end shows that a refused
    // untick doesn't set it again.
    model.setChordEnabled(0, false, prompter);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "At least one chord must be enabled.");
    EXPECT_EQ(prompter.messages[0].caption, "Multiple Chord Configuration");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(model.chords()[0].enabled);
    EXPECT_FALSE(model.changed());
}

TEST_F(MultipleChordTest, EnablingRespreadsEveryPointEvenOnesSetByHand) {
    load(9, SocketSlot{});
    model.displayChord(1);
    MultipleChordAdvanced adv = model.openAdvanced();
    // 90 % of 127 is 114.3, so the point becomes 114 when the dialog is closed.
    adv.moveThreshold(90);
    model.closeAdvanced(adv);
    EXPECT_EQ(points(), (std::vector<int>{42, 114, -1, -1}));

    model.setChordEnabled(2, true, prompter);
    EXPECT_EQ(model.displayedChord(), 2);
    EXPECT_EQ(points(), (std::vector<int>{32, 64, 96, -1}));
    model.setChordEnabled(3, true, prompter);
    EXPECT_EQ(points(), (std::vector<int>{25, 50, 75, 100}));

    // Unticking the displayed chord displays the first enabled one.
    model.displayChord(2);
    model.setChordEnabled(2, false, prompter);
    EXPECT_EQ(model.displayedChord(), 0);
    // The three chords left share out 32, 64 and 96 in list order, passing over the unticked one.
    EXPECT_EQ(points(), (std::vector<int>{32, 64, -1, 96}));
}

TEST_F(MultipleChordTest, ThresholdIsHeldBetweenTheNeighbouringChords) {
    load(9, SocketSlot{});
    model.setChordEnabled(2, true, prompter); // 32, 64, 96
    model.displayChord(1);
    MultipleChordAdvanced adv = model.openAdvanced();
    // The limits keep 12 levels from the neighbours' points, as whole percents: (32 + 12) / 127
    // gives 34 and (96 - 12) / 127 gives 66.
    EXPECT_EQ(adv.settings().lowLimit, 34);
    EXPECT_EQ(adv.settings().highLimit, 66);
    EXPECT_EQ(adv.settings().threshold.position(), 50);
    adv.moveThreshold(90);
    EXPECT_EQ(adv.settings().threshold.position(), 66);
    adv.moveThreshold(0);
    EXPECT_EQ(adv.settings().threshold.position(), 34);
    model.closeAdvanced(adv);
    EXPECT_EQ(model.chords()[1].point, 43); // 34 % is the nearest level 43

    model.displayChord(0);
    MultipleChordAdvanced first = model.openAdvanced();
    // The first chord has no lower neighbour, so its slider may go down to 0.
    EXPECT_EQ(first.settings().lowLimit, 0);
    EXPECT_EQ(first.settings().highLimit, 24); // (43 - 12) / 127 x 100
}

TEST_F(MultipleChordTest, AdvancedTimeoutAndDefaults) {
    load(9, SocketSlot{});
    ASSERT_EQ(model.apply(prompter), Result::Success);
    {
        // Leaving this scope without closeAdvanced drops the copies: the time-out stays as it was,
        // but the model counts as changed all the same.
        MultipleChordAdvanced dropped = model.openAdvanced();
        dropped.moveTimeout(9);
    }
    EXPECT_EQ(model.timeout(), 0x8A); // closed without "Close"
    EXPECT_TRUE(model.changed());

    MultipleChordAdvanced adv = model.openAdvanced();
    // 0x8A is 10 tenths of a second with bit 7 set, which means off. The slider moves in half
    // seconds, so 1.0 s is position 2.
    EXPECT_EQ(adv.settings().timeout.position(), 2);
    EXPECT_EQ(adv.settings().timeout.text(), "1.0");
    EXPECT_FALSE(adv.settings().timeout.on());
    adv.moveTimeout(9);
    EXPECT_EQ(adv.settings().timeout.text(), "4.5");
    model.closeAdvanced(adv);
    // Position 9 is 45 tenths, and moving the slider leaves the off bit as it was.
    EXPECT_EQ(model.timeout(), 0x80 | 45);

    MultipleChordAdvanced defaults = model.openAdvanced();
    defaults.moveThreshold(10);
    defaults.defaults();
    // 42 / 127 is shown as 33 %, and 33 % of 127 is 41.9, so closing the dialog leads back to 42.
    EXPECT_EQ(defaults.settings().threshold.position(), 33); // the point 42 again
    model.closeAdvanced(defaults);
    EXPECT_EQ(model.timeout(), 10); // "Defaults" switches the time-out on
    EXPECT_EQ(model.chords()[0].point, 42);

    // Either slider takes both copies from their sliders: a time-out beyond the slider
    // (12.7 s from a foreign record) becomes that of its last position, 5 s.
    std::vector<std::uint8_t> bytes{0x11, 0, 0x7F};
    for (const auto& b : {cMajorBlock(35, 49, 30, 54), cMajorBlock(77, 91, 72, 96)}) {
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    bytes[1] = static_cast<std::uint8_t>(bytes.size() - 2);
    SocketSlot record{};
    std::ranges::copy(bytes, record.begin());
    load(9, record);
    MultipleChordAdvanced foreign = model.openAdvanced();
    // Only the threshold is moved, yet the time-out of 127 tenths is cut to the slider's end as
    // well.
    foreign.moveThreshold(30);
    EXPECT_EQ(foreign.settings().timeout.tenths(), 50);
    model.closeAdvanced(foreign);
    EXPECT_EQ(model.timeout(), 50);
}

TEST_F(MultipleChordTest, AnEnabledChordWithoutNotesRefusesToBuild) {
    load(9, SocketSlot{});
    ASSERT_EQ(model.apply(prompter), Result::Success);
    const SocketSlot applied = working;
    model.displayChord(1);
    for (const int n : {48, 60, 64, 67, 72}) {
        // Each press takes away one of the five default notes, which leaves chord 1 enabled but
        // empty.
        model.pressKey(n);
    }
    // Displaying the other chord shows that the check covers every enabled chord, not just the one
    // on screen.
    model.displayChord(0);
    EXPECT_EQ(model.apply(prompter), Result::Failed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "At least one note must be selected.");
    EXPECT_EQ(prompter.messages[0].caption, "Multiple Chord Configuration");
    // A refused build must leave the working record byte for byte as it was last applied.
    EXPECT_EQ(working, applied);
}

TEST_F(MultipleChordTest, KeysAndPredefinedChordsEditTheDisplayedChordAndEnableIt) {
    load(9, SocketSlot{});
    model.displayChord(3);
    ASSERT_FALSE(model.chords()[3].enabled);
    model.selectChannel(5);
    model.moveVelocity(60);
    // The key adds a note with the channel and velocity chosen just before, and then enables chord
    // 3, which spreads the points over chords 0, 1 and 3.
    model.pressKey(61);
    EXPECT_TRUE(model.chords()[3].enabled);
    EXPECT_EQ(points(), (std::vector<int>{32, 64, -1, 96}));
    EXPECT_EQ(model.chords()[3].notes.size(), 6u);
    EXPECT_EQ(model.chords()[3].notes[5], (ChordNote{0x95, 61, 60}));
    EXPECT_TRUE(model.channelButtons().lit(5));
    // Enabling displays the chord afresh: its first note's channel is current again.
    EXPECT_EQ(model.currentChannel(), 0);
    // Channel 5 is no longer current, so its note is blue; velocity 60 takes 30 + 1.5 x 60 = 120
    // from the other two parts.
    EXPECT_EQ(model.keyFill(61), (Rgb{255 - 120, 255 - 120, 255}));
    EXPECT_EQ(model.keyFill(60), (Rgb{255, 255 - 180, 255 - 180}));
    EXPECT_EQ(model.keyFill(62), kWhiteKeyColour);

    model.displayChord(2);
    model.selectChannel(1);
    // The root entry is 7 semitones above C, so the lowest note is 48 + 7 = 55. Its velocity is
    // 100: the 60 set for chord 3 doesn't carry over.
    model.selectRoot(kRootEntryC + 7); // G major on channel 2
    EXPECT_TRUE(model.chords()[2].enabled);
    EXPECT_EQ(model.chords()[2].notes[0], (ChordNote{0x91, 55, 100}));
    EXPECT_EQ(points(), (std::vector<int>{25, 50, 75, 100}));
    // Five notes of three bytes each; the release messages use 0x81, the note-off status of the
    // same channel.
    EXPECT_EQ(model.pressMessages().size(), 15u);
    EXPECT_EQ(model.releaseMessages()[0], 0x81);
}

} // namespace
} // namespace trimbelo
