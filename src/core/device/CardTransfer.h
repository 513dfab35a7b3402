#pragma once

#include "device/BoxConnection.h"
#include "device/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace trimbelo {

// Block n (from 1) of m of a card transfer, reported after each block has gone.
using TransferProgress = std::function<void(int block, int blocks)>;

// Number of write and read requests of a card's transfer.
int writeImageBlocks(std::uint8_t sizeCode);
int readImageBlocks(std::uint8_t sizeCode);

// What a card operation's transfer is doing, for its progress: a write's read-back counts
// its blocks after the written ones.
enum class TransferPhase { Writing, Reading, Verifying };
// "Writing block %d of %d", "Reading block %d of %d", "Verifying block %d of %d".
std::string_view transferProgressPattern(TransferPhase phase);
using PhaseProgress = std::function<void(TransferPhase phase, int block, int blocks)>;

// Writes the whole image area in 16-byte blocks from address 16: the first block first
// with its byte 0 as 0xFF, the first block again last with its real byte, so the card
// never holds a half-written configuration that looks whole. Image bytes past the span
// are written as 0. The first failure ends it and is given (with the box's error byte for
// ReplyDeviceError).
ReplyCheck writeImage(BoxConnection& box, std::uint8_t sizeCode,
                      std::span<const std::uint8_t> image, const TransferProgress& progress = {});

// How a read takes the card's bytes: as they come, or read twice and compared (the protocol
// has no check sum, so a changed data nibble is seen only so). A block whose two readings
// differ is read again (three times at most) until one reading has come twice; when none
// has, the read fails with ReadsDiffer and differentAt holds the first address where the
// first two readings differ. The progress then counts both passes.
enum class ReadCare { Once, Twice };
struct CardRead : ReplyCheck {
    std::size_t differentAt = 0; // ReadsDiffer only
};

// Reads the image area into buffer (at least the image area's size; Failed with nothing
// read when smaller). The first failure ends it, as for writeImage.
CardRead readImage(BoxConnection& box, std::uint8_t sizeCode, std::span<std::uint8_t> buffer,
                   const TransferProgress& progress = {}, ReadCare care = ReadCare::Once);

// Reads the whole card, header and image area, into buffer (at least the card's size;
// Failed with nothing read when smaller), as readImage does.
CardRead readCard(BoxConnection& box, std::uint8_t sizeCode, std::span<std::uint8_t> buffer,
                  const TransferProgress& progress = {}, ReadCare care = ReadCare::Once);
int readCardBlocks(std::uint8_t sizeCode);

// The card address of the first byte of the image area that readBack (as readImage gives
// it) holds otherwise than writeImage wrote it from image; nothing when they agree.
std::optional<std::size_t> firstDifference(std::uint8_t sizeCode,
                                           std::span<const std::uint8_t> image,
                                           std::span<const std::uint8_t> readBack);

} // namespace trimbelo
