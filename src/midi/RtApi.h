#pragma once

// Internal to the ports: RtMidi's names for our MIDI systems.

#include "MidiApi.h"

#include <rtmidi/RtMidi.h>

namespace trimbelo::midi {

inline RtMidi::Api toRtApi(MidiApi api) {
    return api == MidiApi::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA;
}

} // namespace trimbelo::midi
