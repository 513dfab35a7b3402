#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trimbelo::audio {

// The General MIDI SoundFonts of the Debian packages, in the order they are preferred:
// fluid-soundfont-gm's larger set when it is installed, else timgm6mb-soundfont's, else
// whatever the system's default GM SoundFont points to.
std::vector<std::string> defaultSoundFonts();

// The SoundFont to load: the user's file when one is set (even when it is missing, so
// that the failure names it), else the first default that exists.
std::optional<std::string> chooseSoundFont(const std::string& userFile,
                                           const std::function<bool(const std::string&)>& exists);

// The audio drivers to try in turn: the override alone when one is set; else PulseAudio
// (which PipeWire also serves) and ALSA, with JACK first when the MIDI API is JACK, those
// of them this FluidSynth was built with.
std::vector<std::string> audioDriverOrder(std::string_view override, bool midiApiIsJack,
                                          const std::vector<std::string>& available);

} // namespace trimbelo::audio
