/*
 * Holds the predefined scales as pitch-class masks and expands them, on first use, into lists of
 * note numbers. The public lookups check the scale number and then read those lists, which do not
 * change once built.
 */
#include "functions/ScaleTable.h"

#include "common/Texts.h"

#include <array>
#include <vector>

namespace trimbelo {

namespace {

struct ScaleDefinition {
    std::string_view name;
    std::uint16_t pitchClasses; // bit k: pitch class k is in the scale
};

// Sets one bit for each pitch class: {0, 4, 7} gives 1 + 16 + 128 = 0x91.
constexpr std::uint16_t pcs(std::initializer_list<int> classes) {
    std::uint16_t bits = 0;
    for (int c : classes) {
        bits = static_cast<std::uint16_t>(bits | (1u << c));
    }
    return bits;
}

// The position in this array is the scale number, so the order must not change. The chromatic mask
// is 0 because tables fills that scale separately.
constexpr std::array<ScaleDefinition, kScaleCount> kDefinitions{{
    {texts::kScaleChromatic, 0},
    {texts::kScaleMajor, pcs({0, 2, 4, 5, 7, 9, 11})},
    {texts::kScaleMinor, pcs({0, 2, 3, 5, 7, 8, 11})},
    {texts::kScaleWholeTone, pcs({0, 2, 4, 6, 8, 10})},
    {texts::kScalePentatonic, pcs({0, 2, 4, 7, 9})},
    {texts::kScaleBlues, pcs({0, 3, 5, 6, 7, 10})},
    {texts::kScaleOctal, pcs({0, 2, 3, 5, 6, 8, 9, 11})},
    {texts::kScaleEastern, pcs({0, 1, 4, 5, 7, 8, 11})},
    {texts::kScaleArpeggioMajor, pcs({0, 4, 7})},
    {texts::kScaleArpeggioMinor, pcs({0, 3, 7})},
    {texts::kScaleArpeggioDim, pcs({0, 3, 6})},
    {texts::kScaleArpeggioDim7, pcs({0, 3, 6, 9})},
    {texts::kScaleArpeggioDom7, pcs({0, 4, 7, 10})},
    {texts::kScaleGuitarMajor, pcs({0, 5, 9})},
    {texts::kScaleGuitarMajor7, pcs({0, 4, 10})},
    {texts::kScaleWalkingBass, pcs({0, 4, 7, 9, 10})},
}};

const std::array<std::vector<std::uint8_t>, kScaleCount>& tables() {
    // Built once, at the first call, and kept until the program ends, so the spans returned by
    // notes stay valid.
    static const auto built = [] {
        std::array<std::vector<std::uint8_t>, kScaleCount> t;
        for (int n = 0; n < 128; ++n) {
            t[0].push_back(static_cast<std::uint8_t>(n));
        }
        for (int s = 1; s < kScaleCount; ++s) {
            // Starts and ends on a C, so index 0 is the root. The major scale gets seven notes in
            // each of seven octaves plus the top C, 50 in all.
            for (int n = 24; n <= 108; ++n) {
                if (kDefinitions[static_cast<std::size_t>(s)].pitchClasses & (1u << (n % 12))) {
                    t[static_cast<std::size_t>(s)].push_back(static_cast<std::uint8_t>(n));
                }
            }
        }
        return t;
    }();
    return built;
}

bool valid(int scale) {
    return scale >= 0 && scale < kScaleCount;
}

} // namespace

std::string_view ScaleTable::name(int scale) {
    return valid(scale) ? kDefinitions[static_cast<std::size_t>(scale)].name : std::string_view{};
}

std::span<const std::uint8_t> ScaleTable::notes(int scale) {
    if (!valid(scale)) {
        return {};
    }
    return tables()[static_cast<std::size_t>(scale)];
}

std::optional<std::uint8_t> ScaleTable::entry(int scale, std::size_t index) {
    const auto n = notes(scale);
    if (index >= n.size()) {
        return std::nullopt;
    }
    return n[index];
}

} // namespace trimbelo
