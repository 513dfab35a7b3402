// parseMidiBytes on any buffer a player or the program map set-up hands the built-in
// synthesiser. Every message it gives is whole (a status byte and data bytes only, a
// System Exclusive message from F0 to F7 inside the buffer), and the messages written
// out one after another parse back to the same messages.
#include "FuzzSupport.h"

#include "audition/MidiByteParser.h"

#include <algorithm>
#include <vector>

namespace {

using namespace trimbelo;

bool sameMessage(const MidiEvent& a, const MidiEvent& b) {
    return a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2 &&
           std::equal(a.sysex.begin(), a.sysex.end(), b.sysex.begin(), b.sysex.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::require;
    // The bytes in a buffer of their own length, so that a read past it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::vector<MidiEvent> events = parseMidiBytes(bytes);

    std::vector<std::uint8_t> written;
    for (const MidiEvent& e : events) {
        require(e.status >= 0x80 && e.data1 < 0x80 && e.data2 < 0x80);
        if (e.status == 0xF0) {
            require(e.sysex.size() >= 2 && e.sysex.front() == 0xF0 && e.sysex.back() == 0xF7);
            require(e.sysex.data() >= bytes.data() &&
                    e.sysex.data() + e.sysex.size() <= bytes.data() + bytes.size());
            require(std::all_of(e.sysex.begin() + 1, e.sysex.end() - 1,
                                [](std::uint8_t b) { return b < 0x80; }));
        } else {
            require(e.sysex.empty());
        }
        const auto message = midiMessageBytes(e);
        written.insert(written.end(), message.begin(), message.end());
    }
    const std::vector<MidiEvent> again = parseMidiBytes(written);
    require(std::equal(events.begin(), events.end(), again.begin(), again.end(), sameMessage));
    return 0;
}
