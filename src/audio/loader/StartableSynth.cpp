#include "StartableSynth.h"

namespace trimbelo::audio {

BuiltInSynthOptions BuiltInSynthOptions::from(const SynthSettings& settings, bool midiApiIsJack) {
    BuiltInSynthOptions o;
    o.soundFont = settings.soundFont;
    o.audioDriver = settings.audioDriver;
    o.midiApiIsJack = midiApiIsJack;
    return o;
}

} // namespace trimbelo::audio
