#pragma once

#include <cstdint>

namespace trimbelo {

// A key's fill or frame colour.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    // 0xRRGGBB.
    constexpr std::uint32_t value() const {
        return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    }
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kWhiteKeyColour{255, 255, 255};
inline constexpr Rgb kBlackKeyColour{0, 0, 0};
// The highlight of the drum, digital output, scale and user sequence keyboards.
inline constexpr Rgb kHighlightRed{255, 0, 0};

// Pitch classes 1, 3, 6, 8 and 10 are black keys.
bool isBlackKey(int note);

// The plain fill: white keys white, black keys black.
Rgb plainKeyFill(int note);
// The frame: black round every key. A black key lies on the white keys, so a lit one
// (red over a red white key) needs its dark edge to stand apart.
Rgb keyFrame(int note);

// The contrast ratio of two colours, 1 to 21 (the web's accessibility guidelines:
// relative luminances L1 >= L2, (L1 + 0.05) / (L2 + 0.05)).
double contrastRatio(const Rgb& a, const Rgb& b);
// The colour of a label on a key of this fill: black or white, whichever stands out more.
// Either is at least 4.5:1 from any fill where it is chosen.
Rgb labelColour(const Rgb& fill);

// The tint of a chord note: a = 30 + (3 x velocity) / 2; on the editor's current channel
// red 255 with green and blue 255 - a, on another channel red and green 255 - a with blue
// 255. A louder note gives a deeper tint; velocities outside 1-127 are taken as the
// nearest of the two.
Rgb chordNoteTint(bool onCurrentChannel, int velocity);

} // namespace trimbelo
