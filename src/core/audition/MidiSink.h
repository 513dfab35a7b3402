#pragma once

#include "common/ResultCodes.h"

#include <cstdint>
#include <span>

namespace trimbelo {

// Bytes to a MIDI output: the audition output of the ports, the built-in synthesiser, or
// a fake in tests.
class MidiSink {
public:
    virtual ~MidiSink() = default;
    // Sends complete MIDI messages (channel messages and System Exclusive, one after
    // another) as one buffer and returns when they have gone out. Success, or a send
    // failure: SendDeviceNotOpen when no device is open, SendZeroLength for an empty
    // buffer (nothing is sent), another send code when the output refused the bytes.
    virtual Result send(std::span<const std::uint8_t> bytes) = 0;
};

// The audition output when no device is selected: every send fails as not open.
class NoMidiSink : public MidiSink {
public:
    Result send(std::span<const std::uint8_t>) override { return Result::SendDeviceNotOpen; }
};

} // namespace trimbelo
