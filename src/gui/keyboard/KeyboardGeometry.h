#pragma once

#include "editors/keyboard/KeyboardModel.h"

#include <optional>

namespace trimbelo::gui {

// Where a keyboard's keys go in its frame, drawn as a piano: the sums behind PianoKeyboard,
// kept apart from the widget (no Qt here) so that tests check them without a display and
// other views can draw the same keys.
//
// The strip: white keys side by side from x 0, each keyWidth wide and the whole height
// of the keys' area; each black key drawn on top of them, about 0.6 of a white key across
// and 0.6 of its height, from the top, centred on the boundary of the white keys either
// side of it. All sizes and positions are whole pixels; a view shows the strip shifted
// left by stripOffset().
struct KeyboardGeometry {
    // White keys.
    int keyWidth = 0;
    int keyHeight = 0;
    // Black keys.
    int blackWidth = 0;
    int blackHeight = 0;
    // White keys in view: the scroll bar's page for the keyboards sized to their frame.
    int visibleKeys = kTemplateWhiteKeys;
};

// A black key's share of a white key's width and height, in tenths.
inline constexpr int kBlackKeyWidthTenths = 6;
inline constexpr int kBlackKeyHeightTenths = 6;

// The black key's size for white keys of that size: 0.6 of each, rounded, at least 1 px.
int blackKeyWidth(int whiteWidth);
int blackKeyHeight(int whiteHeight);

// The chord and scale keyboards take their key width from the frame (width / 21) and keep
// 21 keys in view, up to keys twice as wide as the template's: a wider frame shows
// more keys; the others take it from their own template width and show as many
// keys as the frame holds (halves upwards). In a frame that holds the whole keyboard
// the keys widen to fill it.
bool sizedToFrame(KeyboardVariant variant);

// frameWidth, frameHeight: the keys' area (the frame's client area without the scroll
// bar); templateWidth: the keyboard template's width in pixels.
KeyboardGeometry keyboardGeometry(KeyboardVariant variant, int frameWidth, int frameHeight,
                                  int templateWidth);

// A key's rectangle in the strip (not shifted by the scroll position).
struct KeyRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};
KeyRect keyRect(const KeyboardModel& model, const KeyboardGeometry& g, int note);

// The key drawn at a point of the strip: a black key wherever one is drawn (it lies on
// top), else the white key under the point; nothing outside the keys.
std::optional<int> noteAtPoint(const KeyboardModel& model, const KeyboardGeometry& g, int x, int y);

// Where a white key's label may go: one line across the key, below the black keys, clear
// of the key's frame. Empty when the keys are too small for one.
KeyRect labelArea(const KeyboardGeometry& g);

// The note of white key `index` counted from the keyboard's first note; nothing past the
// last note.
std::optional<int> noteOfWhiteKey(const KeyboardModel& model, int index);

// The white keys in view at the model's scroll position: the first and the last (the last
// limited to the keyboard's last white key).
int firstVisibleWhiteKey(const KeyboardModel& model);
int lastVisibleWhiteKey(const KeyboardModel& model);

// The strip's x offset at the model's scroll position: the keys moved left by scroll
// position x key width.
int stripOffset(const KeyboardModel& model, int keyWidth);

} // namespace trimbelo::gui
