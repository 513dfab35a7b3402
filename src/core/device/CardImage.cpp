#include "device/CardImage.h"

#include "document/ConfigurationDocument.h"
#include "document/ProgramMap.h"

#include <algorithm>
#include <array>

namespace trimbelo {

namespace {

constexpr std::size_t kBlockFrame = 2; // identifier and length byte

constexpr std::uint8_t kRangeFirst = 0x50;
constexpr std::uint8_t kRangeLast = 0x5F;
constexpr std::size_t kRangeSequenceOffset = 8;
constexpr std::uint8_t kSequenceFirst = 0x40;
constexpr std::uint8_t kSequenceLast = 0x4F;
constexpr std::uint8_t kEndFirst = 0xF1;
// The end block as the card reader needs it: FF 00.
constexpr std::array<std::uint8_t, 2> kEndBlock{kCodeEndBlock, 0x00};

// The length byte does not count the identifier or itself: a length of 14 means 16 bytes. A span
// too short to hold a length byte gives 0.
std::size_t blockSize(std::span<const std::uint8_t> block) {
    return block.size() > kLengthOffset ? block[kLengthOffset] + kBlockFrame : 0;
}

// Appends whole blocks to the buffer while they fit it.
class ImageWriter {
public:
    explicit ImageWriter(std::span<std::uint8_t> buffer) : buffer_(buffer) {}

    bool append(std::span<const std::uint8_t> bytes) {
        // Written as a subtraction, which cannot wrap because used_ never passes the buffer's
        // size. Bytes that do not fit are refused whole.
        if (bytes.size() > buffer_.size() - used_) {
            return false;
        }
        std::copy(bytes.begin(), bytes.end(), buffer_.begin() + static_cast<long>(used_));
        used_ += bytes.size();
        return true;
    }
    // If the frame fits but the body does not, the frame stays in the buffer; buildImage then
    // gives up with ImageTooLarge.
    bool appendSequence(const UserSequenceBlock& b) {
        const std::array<std::uint8_t, kBlockFrame> frame{b.code, b.length};
        return append(frame) && append(std::span(b.body).first(b.length));
    }
    std::size_t used() const { return used_; }

private:
    std::span<std::uint8_t> buffer_;
    std::size_t used_ = 0;
};

std::span<const std::uint8_t> wholeBlock(std::span<const std::uint8_t> block) {
    return block.first(std::min(blockSize(block), block.size()));
}

enum class BlockAction { Skip, Unsupported, Corrupt, End, Slot, Sequence };

BlockAction actionFor(std::uint8_t id) {
    if (id == kCodeEmpty) {
        return BlockAction::Skip;
    }
    if (id == kCodeHeaderBlock || id == kCodeProgramMapBlock) {
        return BlockAction::Corrupt;
    }
    if (id >= kEndFirst) {
        return BlockAction::End;
    }
    if (id >= kSequenceFirst && id <= kSequenceLast) {
        return BlockAction::Sequence;
    }
    // Bit 3 set is a variant the box does not take: no slot.
    return slotNamedByCode(id) >= 0 ? BlockAction::Slot : BlockAction::Unsupported;
}

} // namespace

std::uint16_t estimateCardUsage(const ConfigurationDocument& doc) {
    // The header and the end block have the sizes the card layout fixes, whatever bytes
    // the document holds for them; the program map block is the one the document's table
    // makes, which its stored block need not be yet.
    std::size_t total = kCardHeaderSize + blockSize(programMapBlockOf(doc).block);
    for (const SocketSlot& slot : doc.slots) {
        const SocketFunctionRecord record(slot);
        if (record.isEmpty()) {
            continue;
        }
        total += record.length() + kBlockFrame;
        // Values 0x40 to 0x4F name a user sequence: 0x43 is entry 3, and with a length of 20 it
        // adds 22 bytes. Other values add nothing. buildImage instead writes each sequence in use
        // once, played or not, so the two totals can differ.
        const std::uint8_t played = record.byte(kRangeSequenceOffset);
        if (record.code() >= kRangeFirst && record.code() <= kRangeLast &&
            played >= kSequenceFirst && played <= kSequenceLast) {
            total += doc.userSequenceBlocks[played - kSequenceFirst].length + kBlockFrame;
        }
    }
    total += kEndBlock.size();
    return static_cast<std::uint16_t>(total);
}

Result buildImage(std::uint8_t sizeCode, std::span<std::uint8_t> buffer,
                  const ConfigurationDocument& doc, ImageBuildInfo* info) {
    const ProgramMapBuild map = programMapBlockOf(doc);
    if (info != nullptr) {
        *info = {};
        // Set before anything can fail, so the caller learns of the truncation even with
        // ImageTooLarge; length then stays 0.
        info->programMapTruncated = map.truncated;
    }
    const std::size_t limit = imageAreaSize(sizeCode);
    ImageWriter out(buffer);
    // append guards the buffer and this guards the card. The buffer may be larger than the image
    // area, so on ImageTooLarge it can hold bytes beyond the card's limit and must not be used.
    const auto fits = [&](bool appended) { return appended && out.used() <= limit; };

    // The program map block has to come first, because parseImage passes over whatever stands
    // before it.
    if (!fits(out.append(wholeBlock(map.block)))) {
        return Result::ImageTooLarge;
    }
    bool ok = true;
    for (const UserSequenceBlock& b : doc.userSequenceBlocks) {
        if (b.inUse == 1) {
            // Once one append fails, the short circuit keeps later, smaller blocks from being
            // written after the gap.
            ok = ok && out.appendSequence(b);
        }
    }
    if (!fits(ok)) {
        return Result::ImageTooLarge;
    }
    for (const SocketSlot& slot : doc.slots) {
        const SocketFunctionRecord record(slot);
        if (!record.isEmpty()) {
            ok = ok && out.append(record.bytes());
        }
    }
    if (!fits(ok)) {
        return Result::ImageTooLarge;
    }
    // The end block needs room too: a 512-byte card has 496 bytes of image area, which leaves 494
    // for everything else.
    if (!fits(out.append(kEndBlock))) {
        return Result::ImageTooLarge;
    }
    if (info != nullptr) {
        info->length = out.used();
    }
    return Result::Success;
}

Result parseImage(std::uint8_t sizeCode, std::span<const std::uint8_t> image,
                  ConfigurationDocument& doc) {
    const std::size_t end = std::min(image.size(), imageAreaSize(sizeCode));
    const auto area = image.first(end);

    // The whole block at pos, or nothing when its length byte or body lies past the end.
    const auto blockAt = [&](std::size_t pos) -> std::span<const std::uint8_t> {
        if (pos + kBlockFrame > end) {
            return {};
        }
        const std::size_t size = area[pos + kLengthOffset] + kBlockFrame;
        if (size > end - pos) {
            return {};
        }
        return area.subspan(pos, size);
    };

    std::size_t pos = 0;
    for (;;) {
        if (pos >= end || area[pos] == kCodeEndBlock) {
            return Result::NoConfigurationOnCard;
        }
        if (area[pos] == kCodeProgramMapBlock) {
            break;
        }
        if (pos + kBlockFrame > end) {
            return Result::NoConfigurationOnCard;
        }
        pos += area[pos + kLengthOffset] + kBlockFrame;
    }

    const auto map = blockAt(pos);
    if (map.empty()) {
        return Result::ConfigurationPastCardEnd;
    }
    std::copy(map.begin(), map.end(), doc.programMapBlock.begin());
    pos += map.size();

    bool unsupported = false;
    // A second block for one slot or sequence replaces the first whole: what the first one
    // left past the second's end would otherwise be read as part of it.
    std::array<bool, kSocketCount> slotSeen{};
    std::array<bool, kUserSequenceBlockCount> sequenceSeen{};
    const auto takeSlot = [&](std::size_t slot, std::span<const std::uint8_t> block) {
        if (slotSeen[slot]) {
            doc.slots[slot].fill(0);
        }
        slotSeen[slot] = true;
        std::copy(block.begin(), block.end(), doc.slots[slot].begin());
    };
    for (;;) {
        if (pos >= end) {
            return Result::ConfigurationPastCardEnd;
        }
        const std::uint8_t id = area[pos];
        const BlockAction action = actionFor(id);
        if (action == BlockAction::End) {
            break;
        }
        const auto block = blockAt(pos);
        if (block.empty()) {
            return Result::ConfigurationPastCardEnd;
        }
        switch (action) {
        case BlockAction::Corrupt:
            return Result::CardConfigurationCorrupt;
        case BlockAction::Slot:
            takeSlot(static_cast<std::size_t>(slotNamedByCode(id)), block);
            break;
        case BlockAction::Sequence: {
            const std::size_t n = id & 0x0F;
            UserSequenceBlock& b = doc.userSequenceBlocks[n];
            if (sequenceSeen[n]) {
                b.body.fill(0);
            }
            sequenceSeen[n] = true;
            b.code = block[kCodeOffset];
            b.length = block[kLengthOffset];
            std::copy(block.begin() + kBlockFrame, block.end(), b.body.begin());
            b.inUse = 1;
            break;
        }
        case BlockAction::Unsupported:
            unsupported = true;
            break;
        default:
            break;
        }
        pos += block.size();
    }
    return unsupported ? Result::CardUnsupportedBlocks : Result::Success;
}

} // namespace trimbelo
