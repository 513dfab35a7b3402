/*
 * Writes observed messages to a stream as monitor lines, timed from construction.
 */
#include "monitor/TraceStream.h"

#include "monitor/MonitorEntry.h"

#include <ostream>

namespace trimbelo {

TraceStream::TraceStream(std::ostream& out, Clock& clock)
    : out_(out), clock_(clock), start_(clock.now()) {}

void TraceStream::observe(MidiRoute route, MidiDirection direction,
                          std::span<const std::uint8_t> bytes) {
    const auto time = std::chrono::duration_cast<std::chrono::microseconds>(clock_.now() - start_);
    const std::string line = monitorLine(time, route, direction, bytes);
    // The lock covers only the writing, so lines from the sending and receiving threads do not
    // mix.
    const std::lock_guard lock(mutex_);
    out_ << line << '\n';
    out_.flush();
}

} // namespace trimbelo
