#include "BuiltInSynth.h"
#include "SynthModuleEntry.h"

extern "C" __attribute__((visibility("default"))) trimbelo::audio::StartableSynth*
trimbeloSynthEntry() {
    return new trimbelo::audio::BuiltInSynth();
}
