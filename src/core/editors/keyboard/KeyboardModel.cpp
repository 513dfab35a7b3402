#include "editors/keyboard/KeyboardModel.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "functions/NoteNames.h"

#include <algorithm>

namespace trimbelo {

namespace {
constexpr int kLastMidiNote = 127;
constexpr int kScaleFirstNote = 24;
constexpr int kScaleLastNote = 108;
} // namespace

int whiteKeyIndex(int note) {
    // White keys below the note's octave, then those of its own octave before it.
    static constexpr int kWhiteBefore[12] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
    // Rounds down for negative notes too: note -1 gives octave -1 and pitch class 11, where plain
    // division would give octave 0 and a negative table index.
    const int octave = note >= 0 ? note / 12 : (note - 11) / 12;
    const int pitchClass = note - octave * 12;
    // Note 61 gives 5 * 7 + 1 = 36, the same index as note 62: a black key shares the index of the
    // white key to its right.
    return octave * 7 + kWhiteBefore[pitchClass];
}

std::optional<std::string> keyLabel(int note) {
    if (note < 0 || note > kLastMidiNote || note % 12 != 0) {
        return std::nullopt;
    }
    return formatText(texts::kKeyLabel, noteOctave(note));
}

int keyWidthForWidth(int width) {
    return width > 0 ? width / kTemplateWhiteKeys : 0;
}

int visibleWhiteKeys(int frameWidth, int keyWidth) {
    if (keyWidth <= 0 || frameWidth <= 0) {
        return 0;
    }
    // Adding half a key before dividing rounds to nearest: 500 / 24 becomes (1000 + 24) / 48 = 21.
    return (2 * frameWidth + keyWidth) / (2 * keyWidth);
}

KeyboardModel::KeyboardModel(KeyboardVariant variant, int visibleKeys)
    : variant_(variant), visible_(visibleKeys), position_(0) {
    if (variant_ == KeyboardVariant::Chord || variant_ == KeyboardVariant::Scale) {
        // At least 21 keys here keeps extraKeys() from going negative for these two variants.
        visible_ = std::max(visible_, kTemplateWhiteKeys);
    }
    visible_ = std::clamp(visible_, 1, rangeMax());
    position_ = std::clamp(startPosition(), 0, largestPosition());
}

int KeyboardModel::firstNote() const {
    return variant_ == KeyboardVariant::Scale ? kScaleFirstNote : 0;
}

int KeyboardModel::lastNote() const {
    return variant_ == KeyboardVariant::Scale ? kScaleLastNote : kLastMidiNote;
}

int KeyboardModel::rangeMax() const {
    switch (variant_) {
    case KeyboardVariant::Scale:
        return 49;
    case KeyboardVariant::Drum:
    case KeyboardVariant::DigitalOutput:
        return 74;
    default:
        return 75;
    }
}

int KeyboardModel::page() const {
    switch (variant_) {
    case KeyboardVariant::Chord:
        return 22 + extraKeys();
    case KeyboardVariant::Scale:
        return 21 + extraKeys();
    default:
        return visible_;
    }
}

int KeyboardModel::startPosition() const {
    switch (variant_) {
    case KeyboardVariant::Chord:
        // Half of the extra keys go to the left, so the middle of the view stays put: 25 visible
        // keys start at 24 instead of 26.
        return 26 - extraKeys() / 2;
    case KeyboardVariant::Scale:
        return 14 - extraKeys() / 2;
    default:
        return (rangeMax() - visible_) / 2;
    }
}

int KeyboardModel::largestPosition() const {
    switch (variant_) {
    case KeyboardVariant::Chord:
        // Equals rangeMax() + 1 - page(): 75 + 1 - 22 = 54 less the extra keys, and 49 + 1 - 21 =
        // 29 for the scale keyboard.
        return std::max(0, 54 - extraKeys());
    case KeyboardVariant::Scale:
        return std::max(0, 29 - extraKeys());
    default:
        return std::max(0, rangeMax() + 1 - visible_);
    }
}

void KeyboardModel::scrollTo(int position) {
    position_ = std::clamp(position, 0, largestPosition());
}

} // namespace trimbelo
