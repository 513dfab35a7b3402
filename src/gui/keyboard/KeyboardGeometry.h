#pragma once

#include "editors/keyboard/KeyboardModel.h"

namespace trimbelo::gui {

// Where a keyboard's keys go in its frame: the sums behind PianoKeyboard, kept apart from
// the widget so that tests check them without a display.
struct KeyboardGeometry {
    int keyWidth = 0;
    int keyHeight = 0;
    // White keys in view: the scroll bar's page for the keyboards sized to their frame.
    int visibleKeys = kTemplateWhiteKeys;
};

// The chord and scale keyboards take their key width from the frame (width / 21) and keep
// 21 keys in view, up to keys twice as wide as the template's: a wider frame shows
// more keys; the others take it from their own template width and show as many
// keys as the frame holds (halves upwards).
bool sizedToFrame(KeyboardVariant variant);

// frameWidth, frameHeight: the keys' area (the frame's client area without the scroll
// bar); templateWidth: the keyboard template's width in pixels.
KeyboardGeometry keyboardGeometry(KeyboardVariant variant, int frameWidth, int frameHeight,
                                  int templateWidth);

// The note of white key `index` counted from the keyboard's first note; nothing past the
// last note.
std::optional<int> noteOfWhiteKey(const KeyboardModel& model, int index);

// The white keys in view at the model's scroll position: the first and the last (the last
// limited to the keyboard's last white key).
int firstVisibleWhiteKey(const KeyboardModel& model);
int lastVisibleWhiteKey(const KeyboardModel& model);

// The strip's x offset at the model's scroll position: the key windows moved left by
// scroll position x key width.
int stripOffset(const KeyboardModel& model, int keyWidth);

} // namespace trimbelo::gui
