#pragma once

#include <optional>
#include <string>

namespace trimbelo {

// The editors' piano keyboards differ in their notes, their scroll bar and where they
// open; everything else (layout, scrolling, labels) is shared.
enum class KeyboardVariant { Chord, MultipleChords, Drum, DigitalOutput, Scale, UserSequence };

// The white keys a keyboard sizes itself by: 21 across its own template width.
inline constexpr int kTemplateWhiteKeys = 21;

// Index of the white key a note lies on or, for a black key, just after (from note 0).
int whiteKeyIndex(int note);

// "C%d" with the octave for the eleven notes 0, 12, ..., 120; nothing for other keys.
std::optional<std::string> keyLabel(int note);

// Key width from the width the keyboard sizes itself by (the frame's client width for
// the chord and scale keyboards, the keyboard's own template width for the others):
// width / 21, whole pixels.
int keyWidthForWidth(int width);
// White keys visible in a frame of the given width when each key is keyWidth wide:
// frameWidth / keyWidth, halves upwards.
int visibleWhiteKeys(int frameWidth, int keyWidth);

// A keyboard of one variant: its notes, scroll bar and scroll position. A view draws the
// strip shifted left by scrollPosition() x key width (where the keys are drawn is the
// view's: gui/keyboard/KeyboardGeometry).
class KeyboardModel {
public:
    // visibleKeys: for the keyboards sized to their frame, the white keys visible in it
    // (visibleWhiteKeys); the chord and scale keyboards show 21, or more in a frame grown
    // wide, their page and scroll range following.
    explicit KeyboardModel(KeyboardVariant variant, int visibleKeys = kTemplateWhiteKeys);

    KeyboardVariant variant() const { return variant_; }
    int firstNote() const;
    int lastNote() const;
    bool holdsNote(int note) const { return note >= firstNote() && note <= lastNote(); }

    // Scroll bar: range 0..rangeMax(), page size, and the largest scroll position.
    int rangeMax() const;
    int page() const;
    int startPosition() const;
    int largestPosition() const;
    int visibleKeys() const { return visible_; }

    int scrollPosition() const { return position_; }
    // Sets the scroll position (a thumb drag), clamped to 0..largestPosition().
    void scrollTo(int position);
    // The scroll bar's arrows (1 white key) and page areas (7).
    void lineLeft() { scrollTo(position_ - 1); }
    void lineRight() { scrollTo(position_ + 1); }
    void pageLeft() { scrollTo(position_ - kPageStep); }
    void pageRight() { scrollTo(position_ + kPageStep); }

    static constexpr int kPageStep = 7;

private:
    // White keys in view beyond the 21 of the chord and scale keyboards.
    int extraKeys() const { return visible_ - kTemplateWhiteKeys; }

    KeyboardVariant variant_;
    int visible_;
    int position_;
};

} // namespace trimbelo
