/*
 * Cuts MIDI bytes into single messages by way of the parsed events, and builds the bytes that
 * silence a device.
 */
#include "MidiMessages.h"

#include "audition/MidiByteParser.h"

namespace trimbelo::midi {

std::vector<std::vector<std::uint8_t>> splitMidiMessages(std::span<const std::uint8_t> bytes) {
    std::vector<std::vector<std::uint8_t>> out;
    for (const MidiEvent& event : parseMidiBytes(bytes)) {
        out.push_back(midiMessageBytes(event));
    }
    return out;
}

std::vector<std::uint8_t> deviceResetMessages() {
    constexpr std::uint8_t kControlChange = 0xB0;
    constexpr std::uint8_t kSustain = 64;
    constexpr std::uint8_t kAllNotesOff = 123;
    std::vector<std::uint8_t> bytes;
    // Every message carries its own status byte, so the buffer can be cut anywhere between
    // messages. Channel 0 gives B0 40 00 B0 7B 00, and the 16 channels make 96 bytes.
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        const auto status = static_cast<std::uint8_t>(kControlChange | channel);
        bytes.insert(bytes.end(), {status, kSustain, 0, status, kAllNotesOff, 0});
    }
    return bytes;
}

} // namespace trimbelo::midi
