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
    // A staged request is shown once it has gone.
    bool stage(std::span<const std::uint8_t> request, ExpectedReply after) override;
    bool withdrawStaged() override;

private:
    Transport& inner_;
    MidiObserver& observer_;
    Bytes staged_; // stage and withdrawStaged never overlap (Transport)
};

} // namespace trimbelo
