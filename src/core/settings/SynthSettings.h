#pragma once

#include "settings/SettingsStore.h"

#include <string>

namespace trimbelo {

// The built-in synthesiser's settings: the SoundFont file the user picked and the audio
// driver to use in place of the automatic choice. Empty means "not set".
struct SynthSettings {
    std::string soundFont;
    std::string audioDriver; // a FluidSynth audio driver name: "pulseaudio", "alsa", "jack"

    static SynthSettings load(const SettingsStore& store);
    // Writes the values that are set; an unset one leaves the store as it is.
    void save(SettingsStore& store) const;

    bool operator==(const SynthSettings&) const = default;
};

} // namespace trimbelo
