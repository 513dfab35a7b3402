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

} // namespace trimbelo::midi
