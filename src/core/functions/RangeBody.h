#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace trimbelo {

// Offsets of the proportional-range family's body (scale, controller, user sequence).
namespace range {
inline constexpr std::size_t kFlags = 3;
inline constexpr std::size_t kLevelLow = 4;
inline constexpr std::size_t kLevelHigh = 5;
inline constexpr std::size_t kStepCount = 6;
inline constexpr std::size_t kFirstStep = 7;
inline constexpr std::size_t kNoteTable = 8;
inline constexpr std::size_t kTranspose = 9;
inline constexpr std::size_t kOnLength = 10;
inline constexpr std::size_t kOnTemplates = 11;

inline constexpr std::uint8_t kFlagReverse = 0x01;
inline constexpr std::uint8_t kFlagsTimeoutOff = 0xC0; // bits 6-7 when the time-out is off

// Value references inside templates: 0xFF then a selector.
inline constexpr std::uint8_t kValueReference = 0xFF;
inline constexpr std::uint8_t kSelectPrevious = 0x00;
inline constexpr std::uint8_t kSelectCurrent = 0x01;
inline constexpr std::uint8_t kSelectSocketLevel = 0x10; // + proportional socket 0-7

inline constexpr std::uint8_t kUserSequenceTable = 0x40; // + block number 0-15
} // namespace range

// Decoded view of a range record; the template views never reach past the record.
struct RangeBody {
    std::uint8_t flags = 0;
    std::uint8_t levelLow = 0;
    std::uint8_t levelHigh = 0;
    std::uint8_t stepCount = 0;
    std::uint8_t firstStep = 0;
    std::uint8_t noteTable = 0;
    std::uint8_t transpose = 0;
    std::span<const std::uint8_t> onTemplates;
    std::span<const std::uint8_t> offTemplates;
};

// Reads the body of a range record held in a slot; a template list that would run past
// the record is cut at its end.
RangeBody readRangeBody(std::span<const std::uint8_t> slot);

} // namespace trimbelo
