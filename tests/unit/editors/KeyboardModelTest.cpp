#include "editors/keyboard/KeyboardModel.h"
#include "editors/chord/ChordNotes.h"
#include "editors/keyboard/KeyColours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    EXPECT_EQ(currentFirst.keyFill(60, 3), (Rgb{255, 75, 75}));
    EXPECT_EQ(keyFrame(60), kBlackKeyColour);
    EXPECT_EQ(keyFrame(61), kBlackKeyColour);
}

TEST(KeyboardModel, ElevenCKeysCarryOctaveLabels) {
    int labelled = 0;
    for (int note = 0; note <= 127; ++note) {
        labelled += keyLabel(note).has_value() ? 1 : 0;
    }
    EXPECT_EQ(labelled, 11);
    // One line each.
    EXPECT_EQ(keyLabel(0), "C-2");
    EXPECT_EQ(keyLabel(60), "C3");
    EXPECT_EQ(keyLabel(120), "C8");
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
    EXPECT_EQ(visibleWhiteKeys(100, 0), 0);
    // A sized keyboard: key width from its template, visible keys from the frame.
    const int keyWidth = keyWidthForWidth(220);
    EXPECT_EQ(keyWidth, 10);
    EXPECT_EQ(visibleWhiteKeys(365, keyWidth), 37);
}

TEST(KeyColours, LabelsStandOutOnEveryKeyColour) {
    EXPECT_NEAR(contrastRatio(kWhiteKeyColour, kBlackKeyColour), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(kHighlightRed, kHighlightRed), 1.0, 1e-9);
    // Pure red takes black (5.25:1; white would be 4.0:1), a deep blue tint white.
    EXPECT_EQ(labelColour(kHighlightRed), kBlackKeyColour);
    EXPECT_NEAR(contrastRatio(kHighlightRed, kBlackKeyColour), 5.25, 0.01);
    EXPECT_EQ(labelColour(chordNoteTint(false, 127)), kWhiteKeyColour);
    EXPECT_EQ(labelColour(kWhiteKeyColour), kBlackKeyColour);
    // Every fill a key can take: the plain keys, the highlight, both tints at every
    // velocity, and those pressed (a quarter darker, as the widget draws a held key).
    std::vector<Rgb> fills{kWhiteKeyColour, kBlackKeyColour, kHighlightRed};
    for (int velocity = 1; velocity <= 127; ++velocity) {
        fills.push_back(chordNoteTint(true, velocity));
        fills.push_back(chordNoteTint(false, velocity));
    }
    const std::size_t plain = fills.size();
    for (std::size_t i = 0; i < plain; ++i) {
        const auto darker = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 100 / 125); };
        fills.push_back(Rgb{darker(fills[i].red), darker(fills[i].green), darker(fills[i].blue)});
    }
    for (const Rgb& fill : fills) {
        EXPECT_GE(contrastRatio(fill, labelColour(fill)), 4.5) << std::hex << fill.value();
    }
}

} // namespace
} // namespace trimbelo
