#pragma once

#include "device/Transport.h"
#include "monitor/MidiTraffic.h"

namespace trimbelo {

// A Transport that shows the observer every message sent and received on the way through.
class MonitoredTransport : public Transport {
public:
    MonitoredTransport(Transport& inner, MidiObserver& observer)
        : inner_(inner), observer_(observer) {}

    Result send(std::span<const std::uint8_t> message) override;
    void setReceiveCallback(ReceiveCallback callback) override;
    void flushReceived() override { inner_.flushReceived(); }

private:
    Transport& inner_;
    MidiObserver& observer_;
};

} // namespace trimbelo
