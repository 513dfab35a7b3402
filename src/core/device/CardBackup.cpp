/*
 * Packs a card's memory into a checked backup file and unpacks it again. Encoding appends the
 * fields in file order and ends with a CRC over all that precedes it. Decoding goes from the magic
 * to the version, the size, the file length and the CRC, so each field is used only once the
 * earlier ones have been accepted.
 */
#include "device/CardBackup.h"

#include <algorithm>

namespace trimbelo {

namespace {

constexpr std::uint32_t kCrcPolynomial = 0xEDB88320u;
constexpr std::size_t kVersionOffset = kCardBackupMagic.size();
constexpr std::size_t kSizeOffset = kVersionOffset + 2;

void putLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte first: a card size of 2048 (0x0800) in four bytes becomes 00 08 00 00.
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::uint32_t readLittleEndian(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return value;
}

} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ ((crc & 1u) != 0 ? kCrcPolynomial : 0u);
        }
    }
    return ~crc;
}

Bytes encodeCardBackup(std::span<const std::uint8_t> card) {
    Bytes out(kCardBackupMagic.begin(), kCardBackupMagic.end());
    putLittleEndian(out, kCardBackupVersion, 2);
    putLittleEndian(out, static_cast<std::uint32_t>(card.size()), 4);
    out.insert(out.end(), card.begin(), card.end());
    putLittleEndian(out, crc32(out), 4);
    return out;
}

DecodedCardBackup decodeCardBackup(std::span<const std::uint8_t> file) {
    // Only the bytes present are compared, so a file cut off after "TRIM" is reported as
    // Truncated, not as NotABackup; an empty file is NotABackup.
    const std::size_t magicSeen = std::min(file.size(), kCardBackupMagic.size());
    if (file.empty() || !std::equal(file.begin(), file.begin() + static_cast<long>(magicSeen),
                                    kCardBackupMagic.begin())) {
        return {{}, CardBackupFault::NotABackup};
    }
    if (file.size() < kCardBackupHeaderSize) {
        return {{}, CardBackupFault::Truncated};
    }
    const auto version = readLittleEndian(file, kVersionOffset, 2);
    if (version > kCardBackupVersion) {
        return {{}, CardBackupFault::LaterVersion};
    }
    const std::size_t cardSize = readLittleEndian(file, kSizeOffset, 4);
    // The size must be one a card can have before it is used to work out the file length: 2048
    // gives 14 + 2048 + 4 = 2066 bytes.
    if (version == 0 || !sizeByteForCardSize(cardSize)) {
        return {{}, CardBackupFault::Damaged};
    }
    const std::size_t whole = kCardBackupHeaderSize + cardSize + kCardBackupCrcSize;
    if (file.size() < whole) {
        return {{}, CardBackupFault::Truncated};
    }
    if (file.size() > whole) {
        return {{}, CardBackupFault::Damaged};
    }
    const std::size_t crcAt = whole - kCardBackupCrcSize;
    // The sum covers the header as well as the card, so a changed version or size byte fails here
    // too.
    if (crc32(file.first(crcAt)) != readLittleEndian(file, crcAt, 4)) {
        return {{}, CardBackupFault::Damaged};
    }
    const auto card = file.subspan(kCardBackupHeaderSize, cardSize);
    return {Bytes(card.begin(), card.end()), std::nullopt};
}

} // namespace trimbelo
