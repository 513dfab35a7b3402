#pragma once

#include <string>
#include <string_view>

namespace trimbelo::midi {

// PipeWire's JACK takes a client's properties from PIPEWIRE_PROPS when the client opens;
// JACK2 ignores it. Our programs add theirs at the start of main.

// Every JACK client of ours: the graph's cycle follows whoever asks (a card transfer asks
// for a short one, and the desktop's comes back after it), never the one it had when the
// client started.
inline constexpr std::string_view kFollowTheQuantum = "node.lock-quantum = false";
// Conduo's: every message passes as it came (PipeWire would turn a note-on of velocity 0
// into a note-off).
inline constexpr std::string_view kMessagesAsTheyCame = "jack.fix-midi-events = false";

// given (PIPEWIRE_PROPS as it was, "" when unset) with ours added: an object of ours, or
// ours before the given keys, so that a key the user gave wins.
std::string withPipeWireProps(std::string_view given, std::string_view ours);

// Sets PIPEWIRE_PROPS to withPipeWireProps of what it was. setenv is not safe beside other
// threads: call it before the program starts any (first thing in main).
void addPipeWireProps(std::string_view ours);

} // namespace trimbelo::midi
