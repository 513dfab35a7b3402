#pragma once

#include "common/ResultCodes.h"
#include "device/BoxConnection.h"
#include "device/CardLayout.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace trimbelo {

struct ConfigurationDocument;

// Block n (from 1) of m of a card transfer, reported after each block has gone.
using TransferProgress = std::function<void(int block, int blocks)>;

// Card bytes the configuration needs, header included: header, program map block, every
// socket record and, for a range record that plays a user sequence, that sequence's block
// (counted once for every socket that plays it), end block. Rebuilds the program map
// block first.
std::uint16_t estimateCardUsage(ConfigurationDocument& doc);

struct ImageBuildInfo {
    std::size_t length = 0;           // bytes of the image, end block included
    bool programMapTruncated = false; // the program map block left settings out
};

// Lays out the image in buffer (zero-filled by the caller, kImageBufferSize bytes):
// program map block, user sequence blocks in use, socket records, end block. Success, or
// ImageTooLarge when it does not fit the card's image area (or the buffer).
Result buildImage(std::uint8_t sizeCode, std::span<std::uint8_t> buffer, ConfigurationDocument& doc,
                  ImageBuildInfo* info = nullptr);

// Writes the whole image area in 16-byte blocks from address 16: the first block first
// with its byte 0 as 0xFF, the first block again last with its real byte, so the card
// never holds a half-written configuration that looks whole. Image bytes past the span
// are written as 0. The first failure ends it (with deviceErrorByte for ReplyDeviceError).
Result writeImage(BoxConnection& box, std::uint8_t sizeCode, std::span<const std::uint8_t> image,
                  std::uint8_t& deviceErrorByte, const TransferProgress& progress = {});

// Number of write and read requests of a card's transfer.
int writeImageBlocks(std::uint8_t sizeCode);
int readImageBlocks(std::uint8_t sizeCode);

// Reads the image area into buffer (at least the image area's size; Failed with nothing
// read when smaller). The first failure ends it.
Result readImage(BoxConnection& box, std::uint8_t sizeCode, std::span<std::uint8_t> buffer,
                 std::uint8_t& deviceErrorByte, const TransferProgress& progress = {});

// Takes an image read from the card apart into the document (on which the caller has run
// newConfiguration): Success, CardUnsupportedBlocks, CardConfigurationCorrupt,
// NoConfigurationOnCard or ConfigurationPastCardEnd. Never looks past the image area or
// the span.
Result parseImage(std::uint8_t sizeCode, std::span<const std::uint8_t> image,
                  ConfigurationDocument& doc);

} // namespace trimbelo
