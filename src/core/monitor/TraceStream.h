#pragma once

#include "device/Clock.h"
#include "monitor/MidiTraffic.h"

#include <iosfwd>
#include <mutex>

namespace trimbelo {

// Writes a monitor line for every message to a stream as it passes (the command line's
// --trace, the simulator's --verbose). Lines from different threads never mix.
class TraceStream : public MidiObserver {
public:
    TraceStream(std::ostream& out, Clock& clock);

    bool watching() const override { return true; }
    void observe(MidiRoute route, MidiDirection direction,
                 std::span<const std::uint8_t> bytes) override;

private:
    std::ostream& out_;
    Clock& clock_;
    const Clock::TimePoint start_;
    std::mutex mutex_;
};

} // namespace trimbelo
