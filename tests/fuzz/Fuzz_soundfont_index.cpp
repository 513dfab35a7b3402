// SoundFontIndex on arbitrary file bytes (a SoundFont the user chose). What it takes, cut
// down to a few of its presets, must read back as a file of exactly those presets.
#include "SoundFontIndex.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trimbelo::audio;
    const std::span<const std::uint8_t> file(data, size);
    const auto index = SoundFontIndex::parse("fuzz", file);
    if (!index) {
        return 0;
    }
    const std::vector<PresetNumber> all = index->presets();
    const std::vector<PresetNumber> wanted(
        all.begin(),
        all.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(all.size(), 2)));
    const SoundFontView view = index->viewOf(wanted);

    // The cut-down file: its own head and preset data around the original's middle part.
    std::vector<std::uint8_t> cut(view.size());
    const std::size_t middle = view.presetsAt();
    if (middle > size || middle < 12 || !view.read(-1, 0, std::span(cut).first(12)) ||
        !view.read(-1, middle, std::span(cut).subspan(middle))) {
        std::abort();
    }
    std::copy(data + 12, data + middle, cut.begin() + 12);

    const auto back = SoundFontIndex::parse("cut", cut);
    if (!back) {
        std::abort();
    }
    std::vector<PresetNumber> expected;
    std::copy_if(all.begin(), all.end(), std::back_inserter(expected), [&](PresetNumber p) {
        return std::find(wanted.begin(), wanted.end(), p) != wanted.end();
    });
    if (back->presets() != expected) {
        std::abort();
    }
    return 0;
}
