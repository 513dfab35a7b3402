/*
 * Chooses keyboard colours from a note number and, for chord notes, the velocity and channel
 * match.
 */
#include "editors/keyboard/KeyColours.h"

#include <algorithm>

namespace trimbelo {

bool isBlackKey(int note) {
    // The remainder of a negative note is negative: -1 gives -1, and adding 12 turns it into 11.
    switch (((note % 12) + 12) % 12) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

Rgb plainKeyFill(int note) {
    return isBlackKey(note) ? kBlackKeyColour : kWhiteKeyColour;
}

Rgb keyFrame(int note) {
    return isBlackKey(note) ? kWhiteKeyColour : kBlackKeyColour;
}

Rgb chordNoteTint(bool onCurrentChannel, int velocity) {
    // Velocity 1 gives 31 and 127 gives 220, so light stays between 224 and 35 and fits a byte.
    const int a = 30 + (3 * std::clamp(velocity, 1, 127)) / 2;
    const auto light = static_cast<std::uint8_t>(255 - a);
    if (onCurrentChannel) {
        return Rgb{255, light, light};
    }
    return Rgb{light, light, 255};
}

} // namespace trimbelo
