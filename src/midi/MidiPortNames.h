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
// a second client of the same name: "clientName-01" on JACK2, "clientName-<node id>" on
// PipeWire).
bool isOwnPort(std::string_view portName, std::string_view clientName);

// A JACK client's name without the number its system added to tell a second client of the
// same name ("Trimbelo-46" becomes "Trimbelo"). PipeWire's number is its node id, new at
// every start, so a remembered port is only found again by its client's base name.
std::string_view clientBaseName(std::string_view clientName);

// Whether two port names ("client:port") name the same port of the same program, whatever
// number its client was given: the port's own name and the client's base name agree. With
// alikeNumbered, both clients must have a number or neither (a second client's port is then
// not taken for the first client's).
bool sameClientPort(std::string_view a, std::string_view b, bool alikeNumbered = false);

} // namespace trimbelo::midi
