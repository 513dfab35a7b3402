#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace trimbelo::midi {

// Cuts a buffer of MIDI messages (channel messages, with or without running status,
// System Exclusive, system common and real-time bytes) into single messages, as JACK
// needs them one event each. Real-time bytes inside a System Exclusive message come out
// on their own before it; data bytes with no status before them, and a message cut off
// by the end of the buffer, are left out.
std::vector<std::vector<std::uint8_t>> splitMidiMessages(std::span<const std::uint8_t> bytes);

} // namespace trimbelo::midi
