#include "device/CardTransfer.h"

#include "device/BoxRequests.h"
#include "device/CardLayout.h"

#include <array>

namespace trimbelo {

int writeImageBlocks(std::uint8_t sizeCode) {
    return static_cast<int>(imageAreaSize(sizeCode) / kTransferBlockSize) + 1;
}

int readImageBlocks(std::uint8_t sizeCode) {
    return static_cast<int>(imageAreaSize(sizeCode) / kTransferBlockSize);
}

ReplyCheck writeImage(BoxConnection& box, std::uint8_t sizeCode,
                      std::span<const std::uint8_t> image, const TransferProgress& progress) {
    const std::size_t area = imageAreaSize(sizeCode);
    const int blocks = writeImageBlocks(sizeCode);
    int done = 0;
    const auto writeBlock = [&](std::size_t offset, bool markEmpty) {
        std::array<std::uint8_t, kTransferBlockSize> block{};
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
    const std::size_t area = imageAreaSize(sizeCode);
    if (buffer.size() < area) {
        return {Result::Failed, 0};
    }
    const int blocks = readImageBlocks(sizeCode);
    for (std::size_t offset = 0; offset < area; offset += kTransferBlockSize) {
        const ReplyCheck r = readMemory(box, static_cast<std::uint16_t>(kImageAddress + offset),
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

} // namespace trimbelo
