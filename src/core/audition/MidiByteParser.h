#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace trimbelo {

// One MIDI message taken from a buffer of bytes.
struct MidiEvent {
    // 0x80-0xEF a channel message, 0xF0 System Exclusive, 0xF1-0xF6 system common,
    // 0xF8-0xFF real time.
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    // System Exclusive only: the whole message from 0xF0 to 0xF7, a view into the buffer.
    std::span<const std::uint8_t> sysex;

    std::uint8_t type() const { return status & 0xF0; }
    std::uint8_t channel() const { return status & 0x0F; }
};

// Splits a buffer of MIDI messages, as a synthesiser on a MIDI cable would read them.
// Running status applies within the buffer (each buffer starts without one); real-time
// bytes may stand anywhere, even inside a channel message. A message cut short by another
// status byte, or by the end of the buffer, is dropped whole; a System Exclusive message
// counts only when its 0xF7 comes before any other status byte. Data bytes with no status
// before them are skipped. Nothing past the buffer is read.
std::vector<MidiEvent> parseMidiBytes(std::span<const std::uint8_t> bytes);

// The bytes of one parsed message as they go out, status byte first.
std::vector<std::uint8_t> midiMessageBytes(const MidiEvent& event);

} // namespace trimbelo
