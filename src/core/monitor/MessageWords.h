#pragma once

// What a MIDI message says, in words, for the monitor, the command line's trace and the
// simulator's log: the box's requests and replies, and the audition output's messages.

#include <cstdint>
#include <span>
#include <string>

namespace trimbelo {

// The words for a buffer of bytes: one System Exclusive message of the box ("status
// request", "reply: write OK", "bad reply: wrong length"), or audition messages
// ("note on ch 1 C3 100"), several joined by "; ", with a run of the same message over
// consecutive channels written once ("All Notes Off ch 1-16").
std::string messageWords(std::span<const std::uint8_t> bytes);

} // namespace trimbelo
