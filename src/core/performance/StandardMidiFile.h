#pragma once

#include "performance/PerformanceRecorder.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace trimbelo {

// Standard MIDI Files as performances are kept: format 0, one track, 480 ticks per
// quarter note at 120 beats per minute, so a tick is 1/960 of a second.
inline constexpr std::uint16_t kMidiFileDivision = 480;
inline constexpr std::uint32_t kMidiFileTempo = 500000; // microseconds per quarter note

// The tick of a time from the start, rounded to the nearest.
std::uint32_t midiFileTick(std::chrono::microseconds at);

// The whole file: the tempo, then every message of the recording at its tick (System
// Exclusive as F0 events), then the end of the track.
std::vector<std::uint8_t> writeStandardMidiFile(std::span<const TimedMessages> messages);

// One event of a file's tracks: a MIDI message with its status byte (System Exclusive from
// F0 to F7), or a meta event (FF, its type, its data).
struct MidiFileEvent {
    std::uint32_t tick = 0; // from the start of its track
    std::vector<std::uint8_t> bytes;
    bool isMeta() const { return !bytes.empty() && bytes[0] == 0xFF; }
};

struct MidiFileContents {
    int format = 0;
    int division = 0;
    std::vector<std::vector<MidiFileEvent>> tracks;
};

// Reads a file with every length checked; the reason in `error` when it is not one.
std::optional<MidiFileContents> readStandardMidiFile(std::span<const std::uint8_t> bytes,
                                                     std::string* error = nullptr);

} // namespace trimbelo
