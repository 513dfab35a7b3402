#pragma once

#include "document/ConfigurationDocument.h"
#include "document/ProgramMap.h"

#include <cstdint>

namespace trimbelo::testing {

// A record of code with length body bytes counting up from first.
inline SocketSlot recordOf(std::uint8_t code, std::uint8_t length, std::uint8_t first = 1) {
    SocketSlot s{};
    s[0] = code;
    s[1] = length;
    for (std::size_t i = 0; i < length; ++i) {
        s[2 + i] = static_cast<std::uint8_t>(first + i);
    }
    return s;
}

// A range record for proportional socket s (slot 8 + s) that plays user sequence n.
inline SocketSlot rangePlaying(int s, int n) {
    SocketSlot slot = recordOf(static_cast<std::uint8_t>(0x50 + s), 12, 0x20);
    slot[8] = static_cast<std::uint8_t>(0x40 + n);
    return slot;
}

inline void useSequence(ConfigurationDocument& doc, int n, std::uint8_t notes) {
    UserSequenceBlock& b = doc.userSequenceBlocks[static_cast<std::size_t>(n)];
    b.inUse = 1;
    b.length = static_cast<std::uint8_t>(3 + notes);
    b.body[2] = notes;
    for (std::uint8_t i = 0; i < notes; ++i) {
        b.body[3 + i] = static_cast<std::uint8_t>(48 + i);
    }
}

// A new configuration with a few sockets, a user sequence and a used channel.
inline ConfigurationDocument sampleConfiguration() {
    ConfigurationDocument doc;
    newConfiguration(doc);
    doc.slots[0] = recordOf(0x20, 10);
    doc.slots[3] = recordOf(0xA3, 4, 0x30);
    doc.slots[9] = rangePlaying(1, 2);
    doc.slots[15] = recordOf(0x17, 30, 0x40);
    useSequence(doc, 2, 5);
    doc.programMap[0].used = 1;
    doc.programMap[0].program = 5;
    doc.programMap[0].volume = 90;
    buildProgramMap(doc);
    return doc;
}

} // namespace trimbelo::testing
