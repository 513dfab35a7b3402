#pragma once

#include "common/ResultCodes.h"
#include "device/Protocol.h"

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

    // A request handed over ahead of its turn: the transport sends it by itself as soon as
    // a message arrives that checkReply accepts as after's reply, in the cycle that brings
    // that reply, without waiting for the asking thread. One at a time, from one thread at a
    // time. False when the transport cannot (the default): the request is then sent as ever.
    virtual bool stage(std::span<const std::uint8_t> request, ExpectedReply after) {
        (void)request;
        (void)after;
        return false;
    }
    // Withdraws the staged request: true when it had gone out already, false when it never
    // will. Once for every stage that succeeded.
    virtual bool withdrawStaged() { return false; }
};

} // namespace trimbelo
