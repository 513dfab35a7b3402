/*
 * Formats a message as one line of text; the entry overload passes its fields to the other, so
 * stored and directly traced messages look alike.
 */
#include "monitor/MonitorEntry.h"

#include "common/Format.h"
#include "common/Hex.h"
#include "monitor/MessageWords.h"

namespace trimbelo {

std::string monitorLine(const MonitorEntry& entry) {
    return monitorLine(entry.time, entry.route, entry.direction, entry.bytes);
}

std::string monitorLine(std::chrono::microseconds time, MidiRoute route, MidiDirection direction,
                        std::span<const std::uint8_t> bytes) {
    // 12345 microseconds become 12.345, printed as 12.3.
    const double ms = static_cast<double>(time.count()) / 1000.0;
    // The string copies supply the terminating null that %s needs.
    return formatText("%10.1f ms  %-3s  %-8s  %s  | %s", ms,
                      std::string(directionName(direction)).c_str(),
                      std::string(routeName(route)).c_str(), messageWords(bytes).c_str(),
                      hexSpaced(bytes).c_str());
}

} // namespace trimbelo
