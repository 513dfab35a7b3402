#pragma once

#include "audition/AuditionSynth.h"
#include "settings/SynthSettings.h"

#include <string>

namespace trimbelo::audio {

struct BuiltInSynthOptions {
    std::string soundFont;   // the user's SoundFont file; "" for the installed default
    std::string audioDriver; // a FluidSynth audio driver name; "" to choose one
    bool midiApiIsJack = false;
    // No audio driver: the sound is only what render() produces (tests, benchmarks).
    bool offline = false;
    double sampleRate = 44100.0;
    // After this long without sound the audio output stops (nothing renders silence), and
    // the next message starts it again; 0 keeps it going.
    double pauseAfterSilence = 10.0;
    // Loads every preset of the SoundFont at the start, as FluidSynth does by itself,
    // instead of each as a program first asks for it (to compare the two).
    bool wholeSoundFont = false;

    // The options of the user's settings (SoundFont, AudioDriver).
    static BuiltInSynthOptions from(const SynthSettings& settings, bool midiApiIsJack);
};

// The built-in synthesiser as the programs start it, without FluidSynth: BuiltInSynth, or
// the same from its module (ModuleSynth).
class StartableSynth : public AuditionSynth {
public:
    using AuditionSynth::start;
    // Starts with these options instead of its own.
    virtual bool start(BuiltInSynthOptions options) = 0;
};

} // namespace trimbelo::audio
