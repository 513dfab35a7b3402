/*
 * Moves card contents to and from the box in blocks of kTransferBlockSize and compares what was
 * read with what was written. Both reads share readBlocks and differ in their start address, while
 * writeImage orders its blocks so that an interrupted write stays recognisable. A failed request
 * ends a transfer, and progress is reported after a block has succeeded.
 */
#include "device/CardTransfer.h"

#include "common/Texts.h"
#include "device/BoxRequests.h"
#include "device/CardLayout.h"

#include <array>

namespace trimbelo {

int writeImageBlocks(std::uint8_t sizeCode) {
    // The extra request is the first block, which is sent twice: an area of 2032 bytes in blocks
    // of 16 gives 127 + 1 = 128.
    return static_cast<int>(imageAreaSize(sizeCode) / kTransferBlockSize) + 1;
}

int readImageBlocks(std::uint8_t sizeCode) {
    return static_cast<int>(imageAreaSize(sizeCode) / kTransferBlockSize);
}

std::string_view transferProgressPattern(TransferPhase phase) {
    switch (phase) {
    case TransferPhase::Reading:
        return texts::kTransferReading;
    case TransferPhase::Verifying:
        return texts::kTransferVerifying;
    case TransferPhase::Writing:
    default:
        return texts::kTransferWriting;
    }
}

namespace {

// Reads card addresses from to to (exclusive) into buffer, block by block.
ReplyCheck readBlocks(BoxConnection& box, std::size_t from, std::size_t to,
                      std::span<std::uint8_t> buffer, const TransferProgress& progress) {
    // Needs from <= to, since the subtraction is unsigned, and a range of whole blocks, since
    // first() below takes a full block from the buffer.
    if (buffer.size() < to - from) {
        return {Result::Failed, 0};
    }
    const int blocks = static_cast<int>((to - from) / kTransferBlockSize);
    for (std::size_t offset = 0; from + offset < to; offset += kTransferBlockSize) {
        const ReplyCheck r = readMemory(box, static_cast<std::uint16_t>(from + offset),
                                        buffer.subspan(offset).first<kTransferBlockSize>());
        if (!r.ok()) {
            return r;
        }
        if (progress) {
            progress(static_cast<int>(offset / kTransferBlockSize) + 1, blocks);
        }
    }
    return {};
}

} // namespace

ReplyCheck writeImage(BoxConnection& box, std::uint8_t sizeCode,
                      std::span<const std::uint8_t> image, const TransferProgress& progress) {
    const std::size_t area = imageAreaSize(sizeCode);
    const int blocks = writeImageBlocks(sizeCode);
    int done = 0;
    const auto writeBlock = [&](std::size_t offset, bool markEmpty) {
        std::array<std::uint8_t, kTransferBlockSize> block{};
        // Stops at the end of image and leaves the rest of the block 0: with 20 image bytes, the
        // second block holds 4 of them and 12 zeros.
        for (std::size_t i = 0; i < block.size() && offset + i < image.size(); ++i) {
            block[i] = image[offset + i];
        }
        if (markEmpty) {
            block[0] = kNoConfigurationMark;
        }
        const ReplyCheck r =
            writeMemory(box, static_cast<std::uint16_t>(kImageAddress + offset), block);
        if (r.ok() && progress) {
            progress(++done, blocks);
        }
        return r;
    };
    // A failure in the loop also skips the final write, so the mark stays in byte 0 of the card's
    // image.
    ReplyCheck r = writeBlock(0, true);
    for (std::size_t offset = kTransferBlockSize; r.ok() && offset < area;
         offset += kTransferBlockSize) {
        r = writeBlock(offset, false);
    }
    if (r.ok()) {
        r = writeBlock(0, false);
    }
    return r;
}

ReplyCheck readImage(BoxConnection& box, std::uint8_t sizeCode, std::span<std::uint8_t> buffer,
                     const TransferProgress& progress) {
    return readBlocks(box, kImageAddress, cardSizeBytes(sizeCode), buffer, progress);
}

int readCardBlocks(std::uint8_t sizeCode) {
    return static_cast<int>(cardSizeBytes(sizeCode) / kTransferBlockSize);
}

ReplyCheck readCard(BoxConnection& box, std::uint8_t sizeCode, std::span<std::uint8_t> buffer,
                    const TransferProgress& progress) {
    return readBlocks(box, kCardHeaderAddress, cardSizeBytes(sizeCode), buffer, progress);
}

std::optional<std::size_t> firstDifference(std::uint8_t sizeCode,
                                           std::span<const std::uint8_t> image,
                                           std::span<const std::uint8_t> readBack) {
    const std::size_t area = imageAreaSize(sizeCode);
    for (std::size_t i = 0; i < area; ++i) {
        const std::uint8_t written = i < image.size() ? image[i] : 0;
        // A byte missing from readBack is taken as the complement of the written one, so it counts
        // as a difference: written 0x00 is compared with 0xFF.
        const std::uint8_t held =
            i < readBack.size() ? readBack[i] : static_cast<std::uint8_t>(~written);
        if (held != written) {
            return kImageAddress + i;
        }
    }
    return std::nullopt;
}

} // namespace trimbelo
