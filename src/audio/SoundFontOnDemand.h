#pragma once

#include "SoundFontIndex.h"

#include <fluidsynth/types.h>

#include <set>
#include <string>
#include <vector>

namespace trimbelo::audio {

// Gives a FluidSynth synthesiser the presets of a SoundFont as they are first asked for,
// in cut-down files (a preset with those that share its samples), instead of the whole
// file with the tables of every preset. What a program change selects is the same as with the whole
// file: the preset itself or, where the file has none, the presets FluidSynth falls back to. Should
// a cut-down file be refused, the whole file is loaded instead.
class SoundFontOnDemand {
public:
    // Adds the loader of cut-down files to synth, before any SoundFont is loaded into it.
    // The synthesiser must be deleted before this is, since it reads its files until then.
    SoundFontOnDemand(fluid_synth_t* synth, fluid_settings_t* settings, SoundFontIndex index);
    ~SoundFontOnDemand();
    SoundFontOnDemand(const SoundFontOnDemand&) = delete;
    SoundFontOnDemand& operator=(const SoundFontOnDemand&) = delete;

    // Loads the preset that every channel starts with (or the file's first), so that a file
    // FluidSynth cannot read is known at once. False when not even the whole file loads.
    bool start();
    // Loads what a program change to program on a channel set to bank may select. False
    // when that needed the whole file and it could not be loaded.
    bool prepare(int bank, int program);
    // Whether a cut-down file was refused and the whole file is in use.
    bool wholeFile() const { return whole_; }

private:
    bool load(std::vector<PresetNumber> presets);

    fluid_synth_t* synth_;
    SoundFontIndex index_;
    std::set<PresetNumber> asked_; // loaded, or not in the file
    std::vector<std::string> names_;
    bool loaded_ = false; // a cut-down file
    bool whole_ = false;
};

} // namespace trimbelo::audio
