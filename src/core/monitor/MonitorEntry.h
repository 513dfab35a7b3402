#pragma once

#include "monitor/MidiTraffic.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace trimbelo {

// One message as the monitor keeps it: when (since the log began), which way, the bytes.
// The words are made only when the line is shown.
struct MonitorEntry {
    std::uint64_t sequence = 0; // from 1, in the order the messages were seen
    std::chrono::microseconds time{0};
    MidiRoute route = MidiRoute::Box;
    MidiDirection direction = MidiDirection::Out;
    std::vector<std::uint8_t> bytes;
};

// "    12.3 ms  out  box       status request  | F0 7D 43 35 40 F7": the time in
// milliseconds, the direction, the route, the words, the raw bytes.
std::string monitorLine(const MonitorEntry& entry);
std::string monitorLine(std::chrono::microseconds time, MidiRoute route, MidiDirection direction,
                        std::span<const std::uint8_t> bytes);

} // namespace trimbelo
