#pragma once

#include "functions/SocketFunctionRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace trimbelo {

// The drum record: one trigger block with one note-on on channel 10 and no note-off.
namespace drum {
inline constexpr std::size_t kTriggerLow = 3;
inline constexpr std::size_t kTriggerHigh = 4;
inline constexpr std::size_t kReleaseLow = 5;
inline constexpr std::size_t kReleaseHigh = 6;
inline constexpr std::size_t kOnLength = 7;
inline constexpr std::size_t kStatus = 8;
inline constexpr std::size_t kSound = 9;
inline constexpr std::size_t kVelocity = 10;
inline constexpr std::size_t kOffLength = 11;
inline constexpr std::uint8_t kLength = 10;
inline constexpr std::uint8_t kTimeout = 0x80; // no time-out
inline constexpr std::uint8_t kNoteOnChannel10 = 0x99;
inline constexpr std::uint8_t kNewSound = 60;
inline constexpr std::uint8_t kNewVelocity = 100;
inline constexpr std::uint8_t kNewLevel = 64;   // Falling at 50 %
inline constexpr std::size_t kClearedUpTo = 15; // a new record clears bytes 12 to 14
} // namespace drum

// Writes a new drum record for the socket: Falling with windows 0-64, sound 60, velocity
// 100; bytes 12 to 14 are cleared, bytes behind them left alone.
void writeNewDrumRecord(int socket, SocketSlot& slot);

// The three bytes the drum editor sends to audition a sound: 0x99, sound, velocity.
std::array<std::uint8_t, 3> drumNoteOn(const SocketSlot& slot);

} // namespace trimbelo
