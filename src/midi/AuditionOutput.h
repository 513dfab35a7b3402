#pragma once

#include "common/ResultCodes.h"

#include <cstdint>
#include <span>
#include <string>

namespace trimbelo::midi {

// The audition output, as a device of the Audition Output menu: a port of the MIDI
// system, the built-in synthesiser, or none.
class AuditionOutput {
public:
    virtual ~AuditionOutput() = default;
    // Opens the device listed as deviceName; one that is open already goes on as it is or
    // opens afresh, as the device needs.
    virtual bool open(const std::string& deviceName) = 0;
    // Every note ends.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Complete MIDI messages; SendDeviceNotOpen when closed.
    virtual Result send(std::span<const std::uint8_t> bytes) = 0;
    // Why it did not open, as the MIDI system or the synthesiser says it ("" when unknown).
    virtual std::string lastError() const = 0;
};

} // namespace trimbelo::midi
