#pragma once

#include "audition/MidiByteParser.h"
#include "functions/SocketFunctionRecord.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace trimbelo {

// What the synthesiser holds sounding, and the digital output sockets that follow it:
// a digital output is lit while its trigger note sounds, and with "Filter trigger note"
// the trigger note's messages never reach the synthesiser.
class DigitalOutputs {
public:
    // Takes the digital output records among the slots.
    void load(std::span<const SocketSlot, kSocketCount> slots);

    // Follows one message on its way out; false when it is to be kept back.
    bool pass(const MidiEvent& event);
    // Nothing sounds any more.
    void clear() { sounding_.reset(); }

    bool isOutput(int socket) const;
    bool isLit(int socket) const;
    bool noteSounding(int channel, int note) const;

private:
    struct Output {
        bool present = false;
        std::uint8_t channel = 0;
        std::uint8_t note = 0;
        bool filter = false;
    };

    std::array<Output, kSocketCount> outputs_{};
    std::bitset<16 * 128> sounding_;
};

} // namespace trimbelo
