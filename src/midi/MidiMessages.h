#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace trimbelo::midi {

// Cuts a buffer of MIDI messages into single messages, as JACK needs them one event each;
// the rules of parseMidiBytes (audition/MidiByteParser.h) decide what a message is.
std::vector<std::vector<std::uint8_t>> splitMidiMessages(std::span<const std::uint8_t> bytes);

// What a device reset sends a synthesiser before its output closes, so that no note goes
// on sounding: sustain off and All Notes Off on each of the 16 channels.
std::vector<std::uint8_t> deviceResetMessages();

} // namespace trimbelo::midi
