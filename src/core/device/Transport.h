#pragma once

#include "common/ResultCodes.h"

#include <cstdint>
#include <functional>
#include <span>

namespace trimbelo {

// The box's two MIDI endpoints as the exchange sees them: bytes out, whole System
// Exclusive messages in. The MIDI layer implements it on RtMidi, the virtual box in
// process, tests with fakes.
class Transport {
public:
    // Called for every System Exclusive message received, on the receiving thread (the MIDI
    // layer's own, or the virtual box's). The span is valid for the call only.
    using ReceiveCallback = std::function<void(std::span<const std::uint8_t>)>;

    virtual ~Transport() = default;

    // Sends one complete message and returns when it has gone out. Success or a send
    // failure code (SendDeviceNotOpen, SendNoData, SendZeroLength, ...).
    virtual Result send(std::span<const std::uint8_t> message) = 0;

    // Replaces the receive callback; an empty one stops delivery. When this returns, no
    // call of the previous callback is running or will start.
    virtual void setReceiveCallback(ReceiveCallback callback) = 0;

    // Returns once every message that is already due has been handed to the callback. A
    // port whose input arrives by itself has nothing to wait for; the in-process virtual
    // box uses it so that the exchange sees what it sends at the same instant in order.
    virtual void flushReceived() {}
};

} // namespace trimbelo
