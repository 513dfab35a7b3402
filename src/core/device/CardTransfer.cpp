#include "device/CardTransfer.h"

#include "common/Texts.h"
#include "device/BoxRequests.h"
#include "device/CardLayout.h"
#include "device/CardWork.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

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
    if (buffer.size() < to - from) {
        return {Result::Failed, 0};
    }
    const int blocks = static_cast<int>((to - from) / kTransferBlockSize);
    for (std::size_t offset = 0; from + offset < to; offset += kTransferBlockSize) {
        const std::size_t after = from + offset + kTransferBlockSize;
        const Bytes next =
            after < to ? encodeReadMemory(static_cast<std::uint16_t>(after)) : Bytes{};
        const ReplyCheck r =
            readMemory(box, static_cast<std::uint16_t>(from + offset),
                       buffer.subspan(offset).first<kTransferBlockSize>(), {next, kExpectRead});
        if (!r.ok()) {
            return r;
        }
        if (progress) {
            progress(static_cast<int>(offset / kTransferBlockSize) + 1, blocks);
        }
    }
    return {};
}

// Readings of a block whose first two differ, before the read fails.
constexpr int kExtraReadings = 3;

// The blocks of [from, to) read twice, as ReadCare::Twice says.
CardRead readBlocksTwice(BoxConnection& box, std::size_t from, std::size_t to,
                         std::span<std::uint8_t> buffer, const TransferProgress& progress) {
    const std::size_t size = to - from;
    auto second = buffer.size() < size ? std::nullopt : allocate(size);
    if (!second) {
        return {{Result::Failed, 0}};
    }
    const int blocks = static_cast<int>(size / kTransferBlockSize);
    const auto pass = [&](int before) -> TransferProgress {
        return [&progress, before](int n, int m) {
            if (progress) {
                progress(before + n, 2 * m);
            }
        };
    };
    ReplyCheck r = readBlocks(box, from, to, buffer, pass(0));
    if (r.ok()) {
        r = readBlocks(box, from, to, *second, pass(blocks));
    }
    for (std::size_t offset = 0; r.ok() && offset < size; offset += kTransferBlockSize) {
        const auto one = buffer.subspan(offset, kTransferBlockSize);
        const auto two = std::span<const std::uint8_t>(*second).subspan(offset, kTransferBlockSize);
        if (std::equal(one.begin(), one.end(), two.begin())) {
            continue;
        }
        // Read again until one reading comes twice; never more than a few times.
        using Block = std::array<std::uint8_t, kTransferBlockSize>;
        std::vector<Block> readings(2);
        std::copy(one.begin(), one.end(), readings[0].begin());
        std::copy(two.begin(), two.end(), readings[1].begin());
        std::optional<Block> agreed;
        for (int extra = 0; r.ok() && !agreed && extra < kExtraReadings; ++extra) {
            Block again{};
            r = readMemory(box, static_cast<std::uint16_t>(from + offset), again);
            if (std::find(readings.begin(), readings.end(), again) != readings.end()) {
                agreed = again;
            }
            readings.push_back(again);
        }
        if (!r.ok()) {
            break;
        }
        if (!agreed) {
            const auto [at, _] = std::mismatch(one.begin(), one.end(), two.begin());
            return {{Result::ReadsDiffer, 0},
                    from + offset + static_cast<std::size_t>(at - one.begin())};
        }
        std::copy(agreed->begin(), agreed->end(), one.begin());
    }
    return {r};
}

CardRead readArea(BoxConnection& box, std::size_t from, std::size_t to,
                  std::span<std::uint8_t> buffer, const TransferProgress& progress, ReadCare care) {
    if (care == ReadCare::Twice) {
        return readBlocksTwice(box, from, to, buffer, progress);
    }
    return {readBlocks(box, from, to, buffer, progress)};
}

} // namespace

ReplyCheck writeImage(BoxConnection& box, std::uint8_t sizeCode,
                      std::span<const std::uint8_t> image, const TransferProgress& progress) {
    const int blocks = writeImageBlocks(sizeCode);
    // Step 0 writes the first block marked empty, then every other block in order, and the
    // last step the first block again.
    const auto step = [&](int n) {
        const std::size_t offset =
            n == blocks - 1 ? 0 : static_cast<std::size_t>(n) * kTransferBlockSize;
        std::array<std::uint8_t, kTransferBlockSize> block{};
        for (std::size_t i = 0; i < block.size() && offset + i < image.size(); ++i) {
            block[i] = image[offset + i];
        }
        if (n == 0) {
            block[0] = kNoConfigurationMark;
        }
        return std::pair{static_cast<std::uint16_t>(kImageAddress + offset), block};
    };
    ReplyCheck r;
    for (int n = 0; r.ok() && n < blocks; ++n) {
        const auto [address, block] = step(n);
        Bytes next;
        if (n + 1 < blocks) {
            const auto [nextAddress, nextBlock] = step(n + 1);
            next = encodeWriteMemory(nextAddress, nextBlock);
        }
        r = writeMemory(box, address, block, {next, kExpectWrite});
        if (r.ok() && progress) {
            progress(n + 1, blocks);
        }
    }
    return r;
}

CardRead readImage(BoxConnection& box, std::uint8_t sizeCode, std::span<std::uint8_t> buffer,
                   const TransferProgress& progress, ReadCare care) {
    return readArea(box, kImageAddress, cardSizeBytes(sizeCode), buffer, progress, care);
}

int readCardBlocks(std::uint8_t sizeCode) {
    return static_cast<int>(cardSizeBytes(sizeCode) / kTransferBlockSize);
}

CardRead readCard(BoxConnection& box, std::uint8_t sizeCode, std::span<std::uint8_t> buffer,
                  const TransferProgress& progress, ReadCare care) {
    return readArea(box, kCardHeaderAddress, cardSizeBytes(sizeCode), buffer, progress, care);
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
