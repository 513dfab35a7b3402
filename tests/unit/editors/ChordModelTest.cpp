/*
 * Drives the chord editor's model without a window: a socket record is loaded, edited through
 * keys, lists and sliders, and applied back, and the resulting bytes are compared. Edits stay
 * inside the model until apply writes them to the slot that was handed to Load, while errors go to
 * a recording prompter. The trigger is edited on a separate copy that has to be handed back
 * through closeAdvanced. Channels count from 0 in the model and from 1 in the descriptions.
 * Several tests apply midway because a successful apply clears the changed state, which lets the
 * next check blame a single action.
 */
#include "EditorFixture.h"
#include "RecordingPrompter.h"

#include "editors/chord/ChordModel.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using testing::newDocument;
using testing::recordBytes;
using testing::RecordingPrompter;
using testing::slotWith;

class ChordModelTest : public ::testing::Test {
protected:
    ConfigurationDocument doc = newDocument();
    SocketSlot working{};
    RecordingPrompter prompter;
    ChordModel chord;

    void load(int socket, const SocketSlot& slot) {
        // The chord later applies into the very slot it is given here, so the record is copied to
        // the member first. The caller's slot stays untouched and can still be compared.
        working = slot;
        chord.Load(socket, working, doc);
    }
    // Loads the record as it stands and applies it again.
    SocketSlot reapply(int socket, const SocketSlot& slot) {
        load(socket, slot);
        EXPECT_EQ(chord.apply(prompter), Result::Success);
        return working;
    }
    // Goes the way of the dialog: take a copy, edit it, hand it back. It needs a socket whose
    // threshold slider is enabled, such as 9; on socket 1 the percentage would be ignored.
    void setTrigger(TriggerDirection direction, int percent) {
        ChordAdvanced adv = chord.openAdvanced();
        adv.moveThreshold(percent);
        direction == TriggerDirection::Rising ? adv.rising() : adv.falling();
        chord.closeAdvanced(adv);
    }
    // Bytes 3 and 4 are the lowest and highest level that trigger the chord, bytes 5 and 6 the
    // same for the release.
    std::array<std::uint8_t, 4> window() const {
        return {working[3], working[4], working[5], working[6]};
    }
};

// Byte 1 is the record length less 2: 0x25 is 37 for 39 bytes. Byte 2 is 0x8A, the time-out
// switched off (0x80) with 10 tenths kept. The level windows 0 to 63 and 0 to 73 follow, then 15
// bytes of note-on messages for five notes, then 15 bytes of matching note-offs, each list behind
// its own length byte.
const std::vector<std::uint8_t> kNewChordOnSocket3{
    0x23, 0x25, 0x8A, 0x00, 0x3F, 0x00, 0x49, 0x0F, 0x90, 0x30, 0x64, 0x90, 0x3C,
    0x64, 0x90, 0x40, 0x64, 0x90, 0x43, 0x64, 0x90, 0x48, 0x64, 0x0F, 0x80, 0x30,
    0x64, 0x80, 0x3C, 0x64, 0x80, 0x40, 0x64, 0x80, 0x43, 0x64, 0x80, 0x48, 0x64};

TEST_F(ChordModelTest, NewChordAppliedUnchangedGivesTheExampleRecord) {
    load(3, SocketSlot{});
    EXPECT_TRUE(chord.changed());
    EXPECT_TRUE(chord.applyEnabled());
    EXPECT_TRUE(chord.cancelEnabled());
    EXPECT_EQ(working, SocketSlot{}); // not written before Apply

    ASSERT_EQ(chord.apply(prompter), Result::Success);
    EXPECT_EQ(recordBytes(working), kNewChordOnSocket3);
    EXPECT_FALSE(chord.applyEnabled());
    EXPECT_EQ(chord.describeText(), "Chord - Ch1 : C2, C3, E3, G3, C4");

    load(12, SocketSlot{});
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    // Of the 39 bytes, the first is the one that differs between sockets 3 and 12.
    std::vector<std::uint8_t> onSocket12 = kNewChordOnSocket3;
    onSocket12[0] = 0x14;
    EXPECT_EQ(recordBytes(working), onSocket12);
}

TEST_F(ChordModelTest, BytesBehindTheRecordAreLeftAsTheyWere) {
    working.fill(0xEE);
    chord.Load(5, working, doc); // 0xEE is no note-list code: defaults
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    // The new record fills bytes 0 to 38, so 39 is the first one behind it. Byte 256 is the
    // furthest that a length byte of 255 could reach.
    EXPECT_EQ(working[39], 0xEE);
    EXPECT_EQ(working[256], 0xEE);
}

TEST_F(ChordModelTest, LoadOfAnotherKindGivesTheDefaults) {
    for (const SocketSlot& other :
         {slotWith({0x50, 0x12, 0x8A}), slotWith({0xA0, 0x04, 0, 0, 0x89, 0x24}),
          slotWith({0x45, 0x06})}) {
        load(9, other);
        EXPECT_TRUE(chord.changed());
        EXPECT_EQ(chord.notes().size(), 5u);
        EXPECT_EQ(chord.trigger().direction, TriggerDirection::Falling);
        EXPECT_FLOAT_EQ(chord.trigger().threshold, 50.0f);
        EXPECT_FALSE(chord.trigger().timeout.on);
        EXPECT_EQ(chord.trigger().timeout.tenths, 10);
        EXPECT_EQ(chord.velocity().position(), 100);
        EXPECT_EQ(chord.rootEntry(), kRootEntryC);
        EXPECT_TRUE(chord.typeListEnabled());
        // The defaults live in the model alone until Apply, so a record of another kind survives
        // being opened here.
        EXPECT_EQ(working, other);
    }
}

TEST_F(ChordModelTest, LoadOfAChordShowsItWithApplyDisabled) {
    // Byte 2 is 0x19 with the top bit clear, so the time-out is on at 25 tenths. The trigger
    // window 40 to 127 starts above 0, which makes it rising. The current channel and the velocity
    // come from the first note, 0x93 with 90, and not from the second.
    const SocketSlot record = slotWith({0x12, 0x13, 0x19, 40, 127,  30, 127, 6,    0x93, 62, 90,
                                        0x91, 66,   20,   6,  0x83, 62, 90,  0x81, 66,   20});
    load(10, record);
    EXPECT_FALSE(chord.changed());
    EXPECT_FALSE(chord.applyEnabled());
    ASSERT_EQ(chord.notes().size(), 2u);
    EXPECT_EQ(chord.currentChannel(), 3);
    EXPECT_EQ(chord.velocity().position(), 90);
    EXPECT_EQ(chord.rootEntry(), kCustomChordEntry);
    EXPECT_FALSE(chord.typeListEnabled());
    EXPECT_EQ(chord.trigger().direction, TriggerDirection::Rising);
    EXPECT_TRUE(chord.trigger().timeout.on);
    EXPECT_EQ(chord.trigger().timeout.tenths, 25);
    EXPECT_TRUE(chord.channelButtons().lit(3));
    EXPECT_TRUE(chord.channelButtons().lit(1));
    EXPECT_FALSE(chord.channelButtons().lit(0));
    EXPECT_EQ(chord.describeText(), "Chord - Ch4 : D3 - Ch2 : F#/Gb3");
}

// The threshold is held as a percentage, so all 128 levels are tried to prove that none drifts by
// one on the way to percent and back. The release window is not kept but derived anew: 10 levels
// beyond the trigger level, held within 0 to 127.
TEST_F(ChordModelTest, ReapplyingKeepsTheTriggerWindowAndRecomputesTheRelease) {
    for (int level = 0; level <= 127; ++level) {
        const auto l = static_cast<std::uint8_t>(level);
        // Falling with a release window the editor would not write.
        const SocketSlot falling =
            slotWith({0x21, 0x0D, 0x8A, 0, l, 0, 127, 3, 0x90, 60, 100, 3, 0x80, 60, 100});
        const SocketSlot f = reapply(1, falling);
        EXPECT_EQ(f[3], 0) << level;
        EXPECT_EQ(f[4], level) << level;
        EXPECT_EQ(f[6], level > 117 ? 127 : level + 10) << level;
        if (level == 0) {
            continue; // a rising window from 0 reads as falling
        }
        const SocketSlot rising =
            slotWith({0x19, 0x0D, 0x8A, l, 127, 0, 127, 3, 0x90, 60, 100, 3, 0x80, 60, 100});
        const SocketSlot r = reapply(9, rising);
        EXPECT_EQ(r[3], level) << level;
        EXPECT_EQ(r[4], 127) << level;
        EXPECT_EQ(r[5], level >= 10 ? level - 10 : 0) << level;
    }
}

TEST_F(ChordModelTest, TriggerWindowsAtTheEdges) {
    load(9, SocketSlot{});
    struct Case {
        TriggerDirection direction;
        int percent;
        std::array<std::uint8_t, 4> window;
    };
    // The level is percent x 127 / 100 with the fraction dropped: 92 % gives 116.84, so 116, and a
    // release at 126. 93 % gives 118.11, so 118, whose release would be 128 and is held at 127.
    // Going down, 8 % rising gives level 10 and a release from exactly 0, while 5 % gives 6 and
    // would fall below 0.
    const Case cases[] = {
        {TriggerDirection::Rising, 100, {127, 127, 117, 127}},
        {TriggerDirection::Falling, 100, {0, 127, 0, 127}},
        {TriggerDirection::Rising, 5, {6, 127, 0, 127}},
        {TriggerDirection::Falling, 50, {0, 63, 0, 73}},
        {TriggerDirection::Falling, 92, {0, 116, 0, 126}},
        {TriggerDirection::Falling, 93, {0, 118, 0, 127}},
        {TriggerDirection::Rising, 8, {10, 127, 0, 127}},
        {TriggerDirection::Falling, 0, {0, 0, 0, 10}},
    };
    for (const Case& c : cases) {
        // Both direction and percentage are set for every case, so nothing of the previous trigger
        // carries over.
        setTrigger(c.direction, c.percent);
        ASSERT_EQ(chord.apply(prompter), Result::Success);
        EXPECT_EQ(window(), c.window) << c.percent;
    }
}

TEST_F(ChordModelTest, ApplyWithoutNotesShowsTheErrorAndWritesNothing) {
    load(3, SocketSlot{});
    // The five default notes lie on the current channel, so pressing their keys switches each of
    // them off.
    for (const int n : {48, 60, 64, 67, 72}) {
        chord.pressKey(n);
    }
    ASSERT_TRUE(chord.notes().empty());
    EXPECT_EQ(chord.apply(prompter), Result::Failed);
    EXPECT_EQ(chord.buildRecord(prompter), Result::Failed); // Audition builds the same way
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text, "At least one note must be selected.");
    EXPECT_EQ(prompter.messages[0].caption, "Chord Configuration");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(working, SocketSlot{});
    // A refused apply leaves the edit pending, so the user can add a note and try again.
    EXPECT_TRUE(chord.applyEnabled());
}

TEST_F(ChordModelTest, DrumRecordLoadsAsOneNoteOnChannel10AndStaysADrum) {
    // The last byte is an off list of length 0: this drum record has no note-off. Applying it as a
    // chord adds one, so the length byte grows from 10 to 13, and the release limit moves from 64
    // to 74.
    const SocketSlot drum = slotWith({0x22, 0x0A, 0x80, 0, 64, 0, 64, 3, 0x99, 38, 100, 0});
    load(2, drum);
    ASSERT_EQ(chord.notes().size(), 1u);
    EXPECT_EQ(chord.notes()[0].channel(), 9);
    EXPECT_EQ(chord.describeText(), "Chord - Ch10 : D1");
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    EXPECT_EQ(recordBytes(working), (std::vector<std::uint8_t>{0x22, 0x0D, 0x80, 0, 64, 0, 74, 3,
                                                               0x99, 38, 100, 3, 0x89, 38, 100}));
    // Channel 10 is kept on the way through the chord, and the result still counts as a drum
    // despite its new off list.
    EXPECT_TRUE(isDrum(working));
}

TEST_F(ChordModelTest, KeyPressesToggleNotesOnTheCurrentChannel) {
    load(3, SocketSlot{});
    chord.selectChannel(2);
    chord.moveVelocity(70);
    // Selecting a channel does not light its button; a note on that channel does.
    EXPECT_FALSE(chord.channelButtons().lit(2));
    chord.pressKey(61);
    EXPECT_TRUE(chord.channelButtons().lit(2));
    EXPECT_EQ(chord.notes().size(), 6u);
    EXPECT_EQ(chord.notes()[5], (ChordNote{0x92, 61, 70}));
    EXPECT_EQ(chord.rootEntry(), kCustomChordEntry);
    EXPECT_FALSE(chord.typeListEnabled());

    // 60 on channel 3 is not the channel 1 note: a second entry; pressing again removes it.
    chord.pressKey(60);
    EXPECT_EQ(chord.notes().size(), 7u);
    chord.pressKey(60);
    chord.pressKey(61);
    EXPECT_EQ(chord.notes().size(), 5u);
    // The light goes out with the last note of the channel.
    EXPECT_FALSE(chord.channelButtons().lit(2));

    // Press and release play every note of the chord.
    EXPECT_EQ(chord.pressMessages().size(), 15u);
    EXPECT_EQ(chord.releaseMessages()[0], 0x80);

    // With eight notes nothing is added, yet the press counts as an edit.
    chord.pressKey(70);
    chord.pressKey(71);
    chord.pressKey(73);
    ASSERT_EQ(chord.notes().size(), 8u);
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    // Choosing a root replaces the whole note list by a five-note chord, so the three added notes
    // are gone. The keys pressed next must not belong to that chord, or they would remove notes
    // instead of filling it up to eight.
    chord.selectRoot(kRootEntryC + 2);
    EXPECT_EQ(chord.notes().size(), 5u);
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    for (const int n : {70, 71, 73}) {
        chord.pressKey(n);
    }
    // Clears the changed state while the chord is full, so that the check below can be met by the
    // press of 90 alone.
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    chord.pressKey(90);
    EXPECT_EQ(chord.notes().size(), 8u);
    EXPECT_TRUE(chord.changed());
    EXPECT_EQ(chord.rootEntry(), kCustomChordEntry);
}

TEST_F(ChordModelTest, PredefinedChordsUseRootChannelAndVelocity) {
    load(3, SocketSlot{});
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    chord.selectChannel(4);
    chord.moveVelocity(80);
    chord.selectType(1); // Minor, root C
    chord.selectRoot(3); // D
    const std::uint8_t s = 0x94;
    // C minor is 48, 60, 63, 67, 72; root D moves each note up by 2. Status and velocity come from
    // the channel and slider set beforehand, 0x94 and 80, not from the notes being replaced.
    const std::vector<ChordNote> dMinor{
        {s, 50, 80}, {s, 62, 80}, {s, 65, 80}, {s, 69, 80}, {s, 74, 80}};
    EXPECT_TRUE(std::ranges::equal(chord.notes().notes(), dMinor));
    EXPECT_TRUE(chord.changed());
    EXPECT_TRUE(chord.typeListEnabled());
    EXPECT_TRUE(chord.channelButtons().lit(4));
    EXPECT_FALSE(chord.channelButtons().lit(0));

    // The custom entry keeps the notes and just disables the type list, since no predefined chord
    // is named any more.
    chord.selectRoot(kCustomChordEntry);
    EXPECT_FALSE(chord.typeListEnabled());
    EXPECT_TRUE(std::ranges::equal(chord.notes().notes(), dMinor));

    // Channel and velocity alone are no edit.
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    chord.selectChannel(7);
    chord.moveVelocity(3);
    EXPECT_FALSE(chord.changed());
}

TEST_F(ChordModelTest, RightClickTakesTheVelocityOfTheNoteOnTheCurrentChannel) {
    load(3, slotWith({0x23, 0x13, 0x8A, 0, 63,   0,  73, 6,    0x90, 60, 30,
                      0x91, 64,   110,  6, 0x80, 60, 30, 0x81, 64,   110}));
    ASSERT_EQ(chord.velocity().position(), 30);
    chord.pickVelocity(64); // on channel 2, not the current channel 1
    EXPECT_EQ(chord.velocity().position(), 30);
    // Moves the slider away from 30 first; otherwise picking 30 again would prove nothing.
    chord.moveVelocity(99);
    chord.pickVelocity(60);
    EXPECT_EQ(chord.velocity().position(), 30);
    chord.selectChannel(1);
    chord.pickVelocity(64);
    EXPECT_EQ(chord.velocity().position(), 110);
    // Keys of the current channel are tinted red and those of other channels blue, deeper with
    // higher velocity. Both values fit 30 + 1.5 x velocity: 110 gives 195 and 30 gives 75.
    EXPECT_EQ(chord.keyFill(64), (Rgb{255, 255 - 195, 255 - 195}));
    EXPECT_EQ(chord.keyFill(60), (Rgb{255 - 75, 255 - 75, 255}));
    EXPECT_FALSE(chord.changed());
}

TEST_F(ChordModelTest, DescribeFollowsChannelChanges) {
    // The channel is named again wherever it differs from that of the note before, so channel 1
    // appears twice. Notes are not gathered by channel, which keeps their stored order visible.
    load(3, slotWith({0x23, 0x1F, 0x8A, 0,    63, 0,   73,   12, 0x90, 60, 100,
                      0x90, 64,   100,  0x91, 67, 100, 0x90, 72, 100,  12}));
    EXPECT_EQ(chord.describeText(), "Chord - Ch1 : C3, E3 - Ch2 : G3 - Ch1 : C4");
}

TEST_F(ChordModelTest, ARecordIsReadOnlyWithinItself) {
    // onLength claims 48 bytes of notes, but the record ends after the second note.
    SocketSlot record =
        slotWith({0x23, 0x0C, 0x8A, 0, 63, 0, 73, 48, 0x90, 60, 100, 0x90, 62, 100}, 0x90);
    load(3, record);
    EXPECT_EQ(chord.notes().size(), 2u);

    // More than eight notes: the first eight.
    record = slotWith({0x23, 0x3D, 0x8A, 0, 63, 0, 73, 30}, 0x91);
    load(3, record);
    EXPECT_EQ(chord.notes().size(), 8u);
}

TEST_F(ChordModelTest, AdvancedDialogCopiesReachTheChordOnlyThroughClose) {
    // Byte 2 is 0x0C: time-out on, 12 tenths. The time-out slider moves in steps of 5 tenths, so
    // it stands at 2 while the text still shows the exact 1.2.
    load(9, slotWith({0x19, 0x0D, 0x0C, 0, 40, 0, 50, 3, 0x90, 60, 100, 3, 0x80, 60, 100}));
    ASSERT_FALSE(chord.changed());
    {
        ChordAdvanced adv = chord.openAdvanced();
        EXPECT_EQ(adv.settings().threshold.position(), 31); // 40 / 127 x 100 + 0.5
        EXPECT_TRUE(adv.settings().threshold.enabled());
        EXPECT_EQ(adv.settings().timeout.text(), "1.2");
        EXPECT_EQ(adv.settings().timeout.position(), 2);
        EXPECT_TRUE(adv.settings().timeout.on());
        EXPECT_EQ(adv.settings().direction, TriggerDirection::Falling);
        adv.rising();
        adv.moveThreshold(80);
        // Dropped (close box): the chord keeps its trigger, but the edits count.
    }
    EXPECT_EQ(chord.trigger().direction, TriggerDirection::Falling);
    EXPECT_TRUE(chord.changed());

    ChordAdvanced adv = chord.openAdvanced();
    adv.moveThreshold(31); // either slider takes both: the time-out becomes 2 x 5
    EXPECT_EQ(adv.settings().timeout.tenths(), 10);
    adv.moveTimeout(7);
    EXPECT_EQ(adv.settings().timeout.text(), "3.5");
    // Switching the time-out off keeps its length: the byte applied below carries 35 together with
    // the off bit 0x80.
    adv.setTimeoutOn(false);
    chord.closeAdvanced(adv);
    EXPECT_EQ(chord.trigger().timeout.tenths, 35);
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    EXPECT_EQ(working[2], 0x80 | 35);
    EXPECT_EQ(working[4], 39); // 31 % is level 39.37

    ChordAdvanced defaults = chord.openAdvanced();
    // Set to rising first, so that the check for falling below proves that the defaults reset the
    // direction too.
    defaults.rising();
    defaults.defaults();
    chord.closeAdvanced(defaults);
    EXPECT_EQ(chord.trigger().direction, TriggerDirection::Falling);
    EXPECT_FLOAT_EQ(chord.trigger().threshold, 50.0f);
    EXPECT_EQ(chord.trigger().timeout.tenths, 10);
    EXPECT_FALSE(chord.trigger().timeout.on);
}

TEST_F(ChordModelTest, SwitchedSocketThresholdIsFiftyPercentAfterClose) {
    // The stored level of 20 is about 16 %, yet the dialog shows 50 and closing it takes that
    // over. A socket 1 record that is applied without opening the dialog keeps its level.
    load(1, slotWith({0x21, 0x0D, 0x8A, 0, 20, 0, 30, 3, 0x90, 60, 100, 3, 0x80, 60, 100}));
    ChordAdvanced adv = chord.openAdvanced();
    EXPECT_EQ(adv.settings().threshold.position(), 50);
    EXPECT_FALSE(adv.settings().threshold.enabled());
    adv.moveThreshold(10); // the disabled slider cannot move
    chord.closeAdvanced(adv);
    ASSERT_EQ(chord.apply(prompter), Result::Success);
    EXPECT_EQ(window(), (std::array<std::uint8_t, 4>{0, 63, 0, 73}));
}

} // namespace
} // namespace trimbelo
