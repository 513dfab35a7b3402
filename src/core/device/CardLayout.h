#pragma once

#include "device/Protocol.h"

#include <cstddef>
#include <cstdint>

namespace trimbelo {

// The memory card: a 16-byte header at 0, the image area from 16 to the end.
inline constexpr std::uint16_t kCardHeaderAddress = 0;
inline constexpr std::size_t kCardHeaderSize = 16;
inline constexpr std::uint16_t kImageAddress = 16;
inline constexpr std::uint8_t kCardHeaderId = 0x01;
inline constexpr std::uint8_t kCardHeaderLength = 0x0E;
inline constexpr std::size_t kCardHeaderSizeByteOffset = 2;
inline constexpr std::uint16_t kProtectionAddress = 3;
// At address 16 when the card holds no configuration.
inline constexpr std::uint8_t kNoConfigurationMark = 0xFF;

// The image buffer of a write: larger than any image can grow.
inline constexpr std::size_t kImageBufferSize = 10000;

constexpr std::size_t imageAreaSize(std::uint8_t sizeCode) {
    return cardSizeBytes(sizeCode) - kImageAddress;
}

} // namespace trimbelo
