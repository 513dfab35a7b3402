#pragma once

#include "functions/SocketFunctionRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace trimbelo {

// The digital output record lives in bytes 0, 1, 4 and 5; bytes 2 and 3 are never written.
namespace digitalOutput {
inline constexpr std::size_t kTriggerOffset = 4; // channel in bits 0-3, filter in bit 7
inline constexpr std::size_t kNoteOffset = 5;
inline constexpr std::uint8_t kLength = 4;
inline constexpr std::uint8_t kFilterBit = 0x80;
inline constexpr std::uint8_t kChannelMask = 0x0F;
inline constexpr std::uint8_t kFlagBits = 0xF0; // any of them shows filtering as on
inline constexpr std::uint8_t kDefaultNote = 60;
} // namespace digitalOutput

bool isDigitalOutputRecord(std::span<const std::uint8_t> slot);

// Writes a new digital output for socket (0-7): channel 0, no filtering, note 60.
void writeNewDigitalOutput(int socket, SocketSlot& slot);

int digitalOutputChannel(std::span<const std::uint8_t> slot);
bool digitalOutputFilter(std::span<const std::uint8_t> slot);
int digitalOutputNote(std::span<const std::uint8_t> slot);

// Low four bits of byte 4; the high four stay.
void setDigitalOutputChannel(SocketSlot& slot, int channel);
void setDigitalOutputFilter(SocketSlot& slot, bool on);
void setDigitalOutputNote(SocketSlot& slot, int note);

// The one-line description of the record in the slot.
std::string describeDigitalOutput(std::span<const std::uint8_t> slot);

} // namespace trimbelo
