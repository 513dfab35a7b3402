/*
 * Checks the arithmetic behind the drawn keyboard: key colours, octave labels, scroll limits, key
 * sizes and the mapping between notes and pixels. Scroll positions count white keys, and each
 * variant has its own range of notes and its own limits. Geometry and hit testing must agree on
 * one layout, with black keys in the upper half and white keys in the lower one.
 */
#include "editors/keyboard/KeyboardModel.h"
#include "editors/chord/ChordNotes.h"
#include "editors/keyboard/KeyColours.h"

#include <gtest/gtest.h>

#include <string>

namespace trimbelo {
namespace {

TEST(KeyColours, ChordTintsByChannelAndVelocity) {
    ChordNotes notes;
    notes.append({0x90, 60, 127});
    notes.append({0x90, 61, 1});
    notes.append({0x91, 62, 100});
    // The second argument is the current channel: its notes are tinted red, those of other
    // channels blue. The other two colour parts fit 255 - (30 + 1.5 x velocity), with the fraction
    // of the bracket dropped: 127 gives 255 - 220 = 35 and 1 gives 255 - 31 = 224.
    EXPECT_EQ(notes.keyFill(60, 0), (Rgb{255, 35, 35}));
    EXPECT_EQ(notes.keyFill(61, 0), (Rgb{255, 224, 224}));
    EXPECT_EQ(notes.keyFill(62, 0), (Rgb{75, 75, 255}));
    EXPECT_EQ(notes.keyFill(63, 0), kBlackKeyColour);
    EXPECT_EQ(notes.keyFill(64, 0), kWhiteKeyColour);
    EXPECT_EQ(kHighlightRed.value(), 0xFF0000u);
}

TEST(KeyColours, TheCurrentChannelsNoteWinsWhicheverComesFirst) {
    ChordNotes otherFirst;
    otherFirst.append({0x93, 60, 100});
    otherFirst.append({0x90, 60, 127});
    ChordNotes currentFirst;
    currentFirst.append({0x90, 60, 127});
    currentFirst.append({0x93, 60, 100});
    EXPECT_EQ(otherFirst.keyFill(60, 0), (Rgb{255, 35, 35}));
    EXPECT_EQ(currentFirst.keyFill(60, 0), (Rgb{255, 35, 35}));
    // With channel 3 current, the other note on key 60 wins, so velocity 100 gives 255 - 180 = 75.
    EXPECT_EQ(currentFirst.keyFill(60, 3), (Rgb{255, 75, 75}));
    EXPECT_EQ(keyFrame(60), kBlackKeyColour);
    EXPECT_EQ(keyFrame(61), kWhiteKeyColour);
}

TEST(KeyboardModel, ElevenCKeysCarryOctaveLabels) {
    int labelled = 0;
    for (int note = 0; note <= 127; ++note) {
        // The C keys are the multiples of 12 from 0 to 120, eleven in all, and the octave is note
        // / 12 - 2.
        labelled += keyLabel(note).has_value() ? 1 : 0;
    }
    EXPECT_EQ(labelled, 11);
    EXPECT_EQ(keyLabel(0), "C\n-2");
    EXPECT_EQ(keyLabel(60), "C\n3");
    EXPECT_EQ(keyLabel(120), "C\n8");
    EXPECT_FALSE(keyLabel(61).has_value());
}

TEST(KeyboardModel, ChordKeyboardScrollIsClamped) {
    KeyboardModel k(KeyboardVariant::Chord);
    EXPECT_EQ(k.rangeMax(), 75);
    EXPECT_EQ(k.page(), 22);
    EXPECT_EQ(k.scrollPosition(), 26);
    EXPECT_EQ(whiteKeyIndex(45), 26); // opens at A1
    k.scrollTo(0);
    k.lineLeft();
    k.pageLeft();
    EXPECT_EQ(k.scrollPosition(), 0);
    for (int i = 0; i < 20; ++i) {
        // Twenty steps would go far past the end; the position stops at 75 - 22 + 1 = 54, where
        // the last white key is the last one visible.
        k.pageRight();
    }
    EXPECT_EQ(k.scrollPosition(), 54);
    EXPECT_EQ(k.scrollPosition() + k.visibleKeys() - 1, whiteKeyIndex(127));
    k.scrollTo(30);
    k.lineRight();
    // A page step moves seven white keys, one octave, and not the 22 of page(): 30 + 1 - 7 = 24.
    k.pageLeft();
    EXPECT_EQ(k.scrollPosition(), 24);
}

TEST(KeyboardModel, VariantsOpenAndStopWhereTheirScrollBarsSay) {
    struct Case {
        KeyboardVariant variant;
        int visible;
        int rangeMax, page, start, largest, first, last;
    };
    const Case cases[] = {
        {KeyboardVariant::Scale, 21, 49, 21, 14, 29, 24, 108},
        // Chord and scale keyboards in a grown window: more keys, the range shrinks by them.
        {KeyboardVariant::Scale, 30, 49, 30, 10, 20, 24, 108},
        {KeyboardVariant::Chord, 40, 75, 41, 17, 35, 0, 127},
        {KeyboardVariant::MultipleChords, 25, 75, 25, 25, 51, 0, 127},
        {KeyboardVariant::UserSequence, 30, 75, 30, 22, 46, 0, 127},
        {KeyboardVariant::Drum, 25, 74, 25, 24, 50, 0, 127},
        {KeyboardVariant::DigitalOutput, 40, 74, 40, 17, 35, 0, 127},
    };
    for (const Case& c : cases) {
        KeyboardModel k(c.variant, c.visible);
        EXPECT_EQ(k.rangeMax(), c.rangeMax);
        EXPECT_EQ(k.page(), c.page);
        EXPECT_EQ(k.scrollPosition(), c.start);
        // The largest position is rangeMax - page + 1 in each row, for example 49 - 21 + 1 = 29.
        EXPECT_EQ(k.largestPosition(), c.largest);
        EXPECT_EQ(k.firstNote(), c.first);
        EXPECT_EQ(k.lastNote(), c.last);
        k.scrollTo(1000);
        EXPECT_EQ(k.scrollPosition(), c.largest);
    }
    // Scale positions count from note 24, the variant's first key, so its opening position 14 has
    // to be compared with a difference of indices.
    EXPECT_EQ(whiteKeyIndex(48) - whiteKeyIndex(24), 14); // the scale keyboard opens at C2
}

TEST(KeyboardModel, VisibleKeysRoundHalvesUpwards) {
    EXPECT_EQ(visibleWhiteKeys(105, 10), 11);
    EXPECT_EQ(visibleWhiteKeys(104, 10), 10);
    // A key width of 0 must give no keys instead of a division by zero.
    EXPECT_EQ(visibleWhiteKeys(100, 0), 0);
    // A sized keyboard: key width from its template, visible keys from the frame.
    const int keyWidth = keyWidthForWidth(220);
    EXPECT_EQ(keyWidth, 10);
    EXPECT_EQ(visibleWhiteKeys(365, keyWidth), 37);
    // Unlike the visible keys, the height drops the half: 41 / 2 gives 20.
    EXPECT_EQ(keyHeightForHeight(41), 20);
}

TEST(KeyboardModel, KeyGeometryAndHitTesting) {
    const KeyboardModel k(KeyboardVariant::Chord);
    // Coordinates start at the variant's first key and ignore scrolling: the model opens at
    // position 26, yet note 0 is at x = 0.
    const KeyRect c0 = k.keyRect(0, 10, 20);
    EXPECT_EQ(c0.x, 0);
    EXPECT_EQ(c0.y, 20);
    const KeyRect cs0 = k.keyRect(1, 10, 20);
    // A black key is centred on the border between two white keys: 10 - 5 = 5.
    EXPECT_EQ(cs0.x, 5);
    EXPECT_EQ(cs0.y, 0);
    EXPECT_EQ(k.keyRect(127, 10, 20).x, 740);
    EXPECT_EQ(k.keyRect(1, 9, 20).x, 4); // 9 - 4.5, truncated

    EXPECT_EQ(k.noteAt(7, 5, 10, 20), 1);  // upper half: the black key
    EXPECT_EQ(k.noteAt(7, 25, 10, 20), 0); // lower half: the white key
    EXPECT_EQ(k.noteAt(12, 25, 10, 20), 2);
    // The upper half reacts only to black keys, so a point there without one gives no note, not
    // the white key below.
    EXPECT_FALSE(k.noteAt(30, 5, 10, 20).has_value()); // between E and F
    // With a key height of 20 the keyboard ends at y = 40.
    EXPECT_FALSE(k.noteAt(7, 40, 10, 20).has_value());

    const KeyboardModel scale(KeyboardVariant::Scale);
    EXPECT_EQ(scale.keyRect(24, 10, 20).x, 0);
    EXPECT_EQ(scale.noteAt(3, 30, 10, 20), 24);
}

} // namespace
} // namespace trimbelo
