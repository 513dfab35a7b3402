#include "keyboard/KeyboardGeometry.h"

#include "editors/keyboard/KeyColours.h"

#include <algorithm>

namespace trimbelo::gui {

namespace {
int tenthsOf(int pixels, int tenths) {
    return std::max(1, (pixels * tenths + 5) / 10);
}

// A label keeps this far from the black keys and the key's lower edge, and clear of the
// frame lines at its sides.
constexpr int kLabelMargin = 2;
constexpr int kLabelSideMargin = 1;
} // namespace

int blackKeyWidth(int whiteWidth) {
    return whiteWidth > 0 ? tenthsOf(whiteWidth, kBlackKeyWidthTenths) : 0;
}

int blackKeyHeight(int whiteHeight) {
    return whiteHeight > 0 ? tenthsOf(whiteHeight, kBlackKeyHeightTenths) : 0;
}

bool sizedToFrame(KeyboardVariant variant) {
    return variant != KeyboardVariant::Chord && variant != KeyboardVariant::Scale;
}

KeyboardGeometry keyboardGeometry(KeyboardVariant variant, int frameWidth, int frameHeight,
                                  int templateWidth) {
    KeyboardGeometry g;
    g.keyHeight = std::max(frameHeight, 0);
    if (!sizedToFrame(variant)) {
        g.keyWidth = keyWidthForWidth(frameWidth);
        g.visibleKeys = kTemplateWhiteKeys;
        // In a window grown well beyond its first size the keys stop growing at twice the
        // template's width, and more of them come into view.
        const int widest = keyWidthForWidth(templateWidth) * 2;
        if (widest > 0 && g.keyWidth > widest) {
            g.keyWidth = widest;
            g.visibleKeys = std::max(kTemplateWhiteKeys, visibleWhiteKeys(frameWidth, widest));
        }
    } else {
        g.keyWidth = keyWidthForWidth(templateWidth);
        g.visibleKeys = std::max(1, visibleWhiteKeys(frameWidth, g.keyWidth));
    }
    // A frame that holds more than the whole keyboard: its keys widen to fill it rather
    // than end short of its right side.
    const KeyboardModel model(variant);
    const int whiteKeys = whiteKeyIndex(model.lastNote()) - whiteKeyIndex(model.firstNote()) + 1;
    if (g.visibleKeys > whiteKeys && frameWidth / whiteKeys > g.keyWidth) {
        g.keyWidth = frameWidth / whiteKeys;
        g.visibleKeys = visibleWhiteKeys(frameWidth, g.keyWidth);
    }
    g.blackWidth = blackKeyWidth(g.keyWidth);
    g.blackHeight = blackKeyHeight(g.keyHeight);
    return g;
}

KeyRect keyRect(const KeyboardModel& model, const KeyboardGeometry& g, int note) {
    const int white = whiteKeyIndex(note) - whiteKeyIndex(model.firstNote());
    const int x = white * g.keyWidth;
    if (isBlackKey(note)) {
        // On the boundary between the white key before it and the one it is counted on.
        return KeyRect{x - g.blackWidth / 2, 0, g.blackWidth, g.blackHeight};
    }
    return KeyRect{x, 0, g.keyWidth, g.keyHeight};
}

std::optional<int> noteAtPoint(const KeyboardModel& model, const KeyboardGeometry& g, int x,
                               int y) {
    if (g.keyWidth <= 0 || x < 0 || y < 0 || y >= g.keyHeight) {
        return std::nullopt;
    }
    const std::optional<int> white = noteOfWhiteKey(model, x / g.keyWidth);
    if (!white) {
        return std::nullopt;
    }
    // The black keys either side of this white key reach over it.
    for (const int note : {*white - 1, *white + 1}) {
        if (isBlackKey(note) && model.holdsNote(note) && keyRect(model, g, note).contains(x, y)) {
            return note;
        }
    }
    return white;
}

KeyRect labelArea(const KeyboardGeometry& g) {
    const int top = g.blackHeight + kLabelMargin;
    const int bottom = g.keyHeight - 1 - kLabelMargin;
    const int width = g.keyWidth - 2 * kLabelSideMargin;
    if (bottom <= top || width <= 0) {
        return {};
    }
    return KeyRect{kLabelSideMargin, top, width, bottom - top};
}

std::optional<int> noteOfWhiteKey(const KeyboardModel& model, int index) {
    static constexpr int kWhitePitchClasses[7] = {0, 2, 4, 5, 7, 9, 11};
    if (index < 0) {
        return std::nullopt;
    }
    const int white = whiteKeyIndex(model.firstNote()) + index;
    const int note = (white / 7) * 12 + kWhitePitchClasses[white % 7];
    if (!model.holdsNote(note)) {
        return std::nullopt;
    }
    return note;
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
