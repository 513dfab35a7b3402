#pragma once

#include "device/Protocol.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace trimbelo {

// A memory card backup file: "TRIMCARD", the format version (16 bits), the card size in
// bytes (32 bits), the card's whole memory, and the CRC-32 of everything before it; all
// numbers little-endian. docs/formats.md describes it.
inline constexpr std::array<std::uint8_t, 8> kCardBackupMagic = {'T', 'R', 'I', 'M',
                                                                 'C', 'A', 'R', 'D'};
inline constexpr std::uint16_t kCardBackupVersion = 1;
inline constexpr std::size_t kCardBackupHeaderSize = kCardBackupMagic.size() + 2 + 4;
inline constexpr std::size_t kCardBackupCrcSize = 4;

// The file for a card's memory (512, 2048 or 8192 bytes).
Bytes encodeCardBackup(std::span<const std::uint8_t> card);

enum class CardBackupFault {
    NotABackup,   // no magic: another kind of file
    LaterVersion, // a version this program does not know
    Truncated,    // ends before the card and its check sum
    Damaged,      // a card size no card has, bytes after the end, or a check sum that fails
};

struct DecodedCardBackup {
    Bytes card; // the card's memory, only when fault is empty
    std::optional<CardBackupFault> fault;
};

// Checks the whole file before giving any of it.
DecodedCardBackup decodeCardBackup(std::span<const std::uint8_t> file);

// CRC-32 as zip and PNG use it (reflected polynomial 0xEDB88320, start and end inverted).
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

} // namespace trimbelo
