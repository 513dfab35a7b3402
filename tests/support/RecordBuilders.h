/*
 * Builds raw socket slots from readable fields, so that tests need not write out record bytes and
 * lengths by hand. Both builders start from a zeroed slot, lay the fields down in record order and
 * set byte 1 last, once the total size is known. The list lengths are taken from the vectors
 * themselves, so a test changes only the messages.
 */
#pragma once

#include "functions/SocketFunctionRecord.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace trimbelo::testing {

using Bytes = std::vector<std::uint8_t>;

struct ChordBlock {
    std::uint8_t low;
    std::uint8_t high;
    Bytes on;
    Bytes off;
};

// A note-list record: code, length, timeout, then the blocks (release window = trigger
// window).
inline SocketSlot noteListRecord(std::uint8_t code, std::uint8_t timeout,
                                 std::initializer_list<ChordBlock> blocks) {
    // Bytes after the record stay zero. The blocks must fit in the slot.
    SocketSlot s{};
    s[0] = code;
    s[2] = timeout;
    std::size_t at = 3;
    for (const ChordBlock& b : blocks) {
        s[at] = b.low;
        s[at + 1] = b.high;
        s[at + 2] = b.low;
        s[at + 3] = b.high;
        s[at + 4] = static_cast<std::uint8_t>(b.on.size());
        at += 5;
        for (auto v : b.on) {
            s[at++] = v;
        }
        s[at++] = static_cast<std::uint8_t>(b.off.size());
        for (auto v : b.off) {
            s[at++] = v;
        }
    }
    // The length leaves out the code and length bytes. One block with three bytes on and three off
    // ends at 3 + 5 + 3 + 1 + 3 = 15, so 13 is stored.
    s[1] = static_cast<std::uint8_t>(at - 2);
    return s;
}

// A one-note chord block on channel 1.
inline ChordBlock noteBlock(std::uint8_t low, std::uint8_t high, std::uint8_t note) {
    return {low, high, {0x90, note, 100}, {0x80, note, 100}};
}

// A range record: the nine bytes from flags to transpose, then the two template lists.
struct RangeFields {
    std::uint8_t code = 0x50;
    std::uint8_t timeout = 0x8A;
    std::uint8_t flags = 0xC0;
    std::uint8_t levelLow = 5;
    std::uint8_t levelHigh = 254;
    std::uint8_t stepCount = 8;
    std::uint8_t firstStep = 60;
    std::uint8_t noteTable = 0;
    std::uint8_t transpose = 0;
    Bytes on{0x90, 0xFF, 0x01, 0x64};
    Bytes off{0x80, 0xFF, 0x00, 0x64};
};

inline SocketSlot rangeRecord(const RangeFields& f) {
    SocketSlot s{};
    // The zero holds the place of the length until both lists are in. With the default fields the
    // record has 20 bytes and the length becomes 18.
    Bytes bytes{f.code,      0,           f.timeout,   f.flags,     f.levelLow,
                f.levelHigh, f.stepCount, f.firstStep, f.noteTable, f.transpose};
    bytes.push_back(static_cast<std::uint8_t>(f.on.size()));
    bytes.insert(bytes.end(), f.on.begin(), f.on.end());
    bytes.push_back(static_cast<std::uint8_t>(f.off.size()));
    bytes.insert(bytes.end(), f.off.begin(), f.off.end());
    bytes[1] = static_cast<std::uint8_t>(bytes.size() - 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        s[i] = bytes[i];
    }
    return s;
}

} // namespace trimbelo::testing
