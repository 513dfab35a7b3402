#pragma once

#include "StartableSynth.h"

namespace trimbelo::audio {

// The built-in synthesiser's module: FluidSynth and the forty libraries it brings are
// loaded only when the synthesiser first starts, not with the program.
inline constexpr char kSynthModuleName[] = "blent-synth";
// Its one entry point: a new synthesiser, the caller's to delete.
inline constexpr char kSynthEntryName[] = "trimbeloSynthEntry";
using SynthEntry = StartableSynth* (*)();

} // namespace trimbelo::audio
