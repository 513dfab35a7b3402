#pragma once

#include "MidiPort.h"

#include "common/ResultCodes.h"

#include <cstdint>
#include <memory>
#include <span>

class RtMidiOut;

namespace trimbelo::midi {

// An output port that sends complete MIDI messages as they stand.
class MidiOutputPort : public MidiPort {
public:
    MidiOutputPort(MidiApi api, const std::string& clientName);
    ~MidiOutputPort() override;

    bool open(std::size_t index, const std::string& ownPortName = "out");
    bool open(const std::string& name, const std::string& ownPortName = "out");
    // A port of our own, named portName, that other programs receive from.
    bool openVirtual(const std::string& portName);

    // Sends a buffer of one or more complete messages, each as its own event (JACK takes
    // one message per event); returns when they have been handed to the MIDI system.
    // SendDeviceNotOpen, SendNoData, SendZeroLength, or SendMessageRefused when the MIDI
    // system reported an error for any of them.
    Result send(std::span<const std::uint8_t> bytes);
    // Sends the bytes as one event exactly as they stand, whatever they hold (a System
    // Exclusive message with a clock byte inside, F4, a stray F7): a link forwards what
    // its input delivered. The same results as send.
    Result sendAsIs(std::span<const std::uint8_t> bytes);

private:
    Result sendEach(std::span<const std::uint8_t> bytes, bool split);

    std::unique_ptr<RtMidiOut> out_;
};

} // namespace trimbelo::midi
