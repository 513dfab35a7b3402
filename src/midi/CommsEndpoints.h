#pragma once

#include "common/ResultCodes.h"
#include "device/Protocol.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace trimbelo::midi {

// Where the box's replies go: every message the communications input receives, on the
// thread of whatever delivers it.
using CommsReceiver = std::function<void(std::span<const std::uint8_t> message)>;

// The communications input, as a device of the input list: a port of the MIDI system or
// the built-in virtual box.
class CommsInput {
public:
    virtual ~CommsInput() = default;
    // Opens the device listed as deviceName (the virtual box needs no name).
    virtual bool open(const std::string& deviceName) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Delivers what has arrived but not yet been handed over.
    virtual void flushReceived() = 0;
    // Why it did not open ("" when nothing failed).
    virtual std::string lastError() const = 0;
};

// The communications output, likewise.
class CommsOutput {
public:
    virtual ~CommsOutput() = default;
    virtual bool open(const std::string& deviceName) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // One System Exclusive request; SendDeviceNotOpen when closed.
    virtual Result send(std::span<const std::uint8_t> bytes) = 0;
    // Transport::stage and withdrawStaged, where the MIDI system can send by itself.
    virtual bool stage(std::span<const std::uint8_t> request, ExpectedReply after) {
        (void)request;
        (void)after;
        return false;
    }
    virtual bool withdrawStaged() { return false; }
    virtual std::string lastError() const = 0;
};

} // namespace trimbelo::midi
