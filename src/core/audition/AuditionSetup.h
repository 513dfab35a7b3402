#pragma once

#include "audition/MidiSink.h"
#include "common/ResultCodes.h"

#include <cstdint>
#include <span>

namespace trimbelo {

struct ConfigurationDocument;
class Prompter;

// The program map's MIDI set-up data: the data bytes of programMapBlock after its count
// byte, bounded by the block.
std::span<const std::uint8_t> auditionSetupData(const ConfigurationDocument& doc);

// Brings programMapBlock up to date and sends its set-up data (All Notes Off first) to the
// audition output. Success also when there was nothing to send. With a prompter, a failure
// is reported ("There is no audition output device selected." or "Unable to setup the
// audition output device."); the audition dialog closes on any failure result. Without
// one nothing is shown.
Result sendAuditionSetup(ConfigurationDocument& doc, MidiSink& sink, Prompter* report);

} // namespace trimbelo
