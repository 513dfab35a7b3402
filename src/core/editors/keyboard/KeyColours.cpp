#include "editors/keyboard/KeyColours.h"

#include <algorithm>
#include <cmath>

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

Rgb keyFrame(int) {
    return kBlackKeyColour;
}

namespace {
double relativeLuminance(const Rgb& c) {
    const auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}
} // namespace

double contrastRatio(const Rgb& a, const Rgb& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb labelColour(const Rgb& fill) {
    return contrastRatio(fill, kBlackKeyColour) >= contrastRatio(fill, kWhiteKeyColour)
               ? kBlackKeyColour
               : kWhiteKeyColour;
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
