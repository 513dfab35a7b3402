#pragma once

#include "audition/MidiSink.h"
#include "monitor/MidiTraffic.h"

namespace trimbelo {

// A MidiSink that shows the observer every buffer on its way to the audition output.
class MonitoredSink : public MidiSink {
public:
    MonitoredSink(MidiSink& inner, MidiObserver& observer) : inner_(inner), observer_(observer) {}

    Result send(std::span<const std::uint8_t> bytes) override {
        if (observer_.watching() && !bytes.empty()) {
            observer_.observe(MidiRoute::Audition, MidiDirection::Out, bytes);
        }
        return inner_.send(bytes);
    }

private:
    MidiSink& inner_;
    MidiObserver& observer_;
};

} // namespace trimbelo
