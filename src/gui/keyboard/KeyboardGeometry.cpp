/*
 * Computes key sizes and the number of keys in view from pixel sizes, and translates a model's
 * scroll position into white key indices and a strip offset. The functions keep no state:
 * PianoKeyboard calls keyboardGeometry() on each layout and rebuilds its model when the result
 * differs.
 */
#include "keyboard/KeyboardGeometry.h"

#include "editors/keyboard/KeyColours.h"

#include <algorithm>

namespace trimbelo::gui {

bool sizedToFrame(KeyboardVariant variant) {
    return variant != KeyboardVariant::Chord && variant != KeyboardVariant::Scale;
}

KeyboardGeometry keyboardGeometry(KeyboardVariant variant, int frameWidth, int frameHeight,
                                  int templateWidth) {
    KeyboardGeometry g;
    g.keyHeight = keyHeightForHeight(std::max(frameHeight, 0));
    if (!sizedToFrame(variant)) {
        g.keyWidth = keyWidthForWidth(frameWidth);
        g.visibleKeys = kTemplateWhiteKeys;
        // In a window grown well beyond its first size the keys stop growing at twice the
        // template's width, and more of them come into view.
        const int widest = keyWidthForWidth(templateWidth) * 2;
        // With a template 210 wide, keys are 10 wide and may grow to 20. A frame of 840 would ask
        // for 40, so the width stays at 20 and 42 keys show.
        if (widest > 0 && g.keyWidth > widest) {
            g.keyWidth = widest;
            g.visibleKeys = std::max(kTemplateWhiteKeys, visibleWhiteKeys(frameWidth, widest));
        }
        return g;
    }
    g.keyWidth = keyWidthForWidth(templateWidth);
    g.visibleKeys = std::max(1, visibleWhiteKeys(frameWidth, g.keyWidth));
    return g;
}

std::optional<int> noteOfWhiteKey(const KeyboardModel& model, int index) {
    const int first = whiteKeyIndex(model.firstNote());
    for (int note = model.firstNote(); note <= model.lastNote(); ++note) {
        // Black keys are skipped because they share an index with a white key.
        if (!isBlackKey(note) && whiteKeyIndex(note) - first == index) {
            return note;
        }
    }
    return std::nullopt;
}

int firstVisibleWhiteKey(const KeyboardModel& model) {
    return model.scrollPosition();
}

int lastVisibleWhiteKey(const KeyboardModel& model) {
    const int lastWhite = whiteKeyIndex(model.lastNote()) - whiteKeyIndex(model.firstNote());
    // Both ends are inclusive: position 10 with 21 keys in view ends at 30.
    return std::min(model.scrollPosition() + model.visibleKeys() - 1, lastWhite);
}

int stripOffset(const KeyboardModel& model, int keyWidth) {
    return model.scrollPosition() * keyWidth;
}

} // namespace trimbelo::gui
