#pragma once

#include "common/ResultCodes.h"
#include "device/CardLayout.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace trimbelo {

struct ConfigurationDocument;

// Card bytes the configuration needs, header included: header, program map block, every
// socket record and, for a range record that plays a user sequence, that sequence's block
// (counted once for every socket that plays it), end block. The program map block is
// measured as the document's table would build it.
std::uint16_t estimateCardUsage(const ConfigurationDocument& doc);

struct ImageBuildInfo {
    std::size_t length = 0;           // bytes of the image, end block included
    bool programMapTruncated = false; // the program map block left settings out
};

// Lays out the image in buffer (zero-filled by the caller, kImageBufferSize bytes):
// program map block (as the document's table builds it), user sequence blocks in use,
// socket records, end block. Success, or ImageTooLarge when it does not fit the card's
// image area (or the buffer).
Result buildImage(std::uint8_t sizeCode, std::span<std::uint8_t> buffer,
                  const ConfigurationDocument& doc, ImageBuildInfo* info = nullptr);

// Takes an image read from the card apart into the document (on which the caller has run
// newConfiguration): Success, CardUnsupportedBlocks, CardConfigurationCorrupt,
// NoConfigurationOnCard or ConfigurationPastCardEnd. Never looks past the image area or
// the span.
Result parseImage(std::uint8_t sizeCode, std::span<const std::uint8_t> image,
                  ConfigurationDocument& doc);

} // namespace trimbelo
