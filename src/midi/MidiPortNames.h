#pragma once

#include <string>
#include <string_view>

namespace trimbelo::midi {

// A port name without the client:port numbers ALSA appends ("Synth:Synth MIDI 1 24:0"
// becomes "Synth:Synth MIDI 1"); those numbers change from one session to the next.
std::string_view withoutAlsaAddress(std::string_view name);

// Whether two port names name the same device, ALSA's numbers left out.
bool sameDevice(std::string_view a, std::string_view b);

// Whether a listed port belongs to one of our own clients named clientName (JACK renames
// a second client of the same name "clientName-01").
bool isOwnPort(std::string_view portName, std::string_view clientName);

} // namespace trimbelo::midi
