/*
 * Cuts the document's blocks down to the bytes that carry data. The block views clamp their stored
 * count or length to the array behind them and point into the caller's object, so they hold only
 * as long as it does.
 */
#include "document/StoredBytes.h"

#include "document/ConfigurationDocument.h"
#include "functions/SocketFunctionRecord.h"

#include <algorithm>

namespace trimbelo {

// The socket indexes the slot array directly, so it must already be in range.
std::span<const std::uint8_t> storedRecord(const ConfigurationDocument& doc, int socket) {
    const SocketFunctionRecord record(doc.slots[static_cast<std::size_t>(socket)]);
    if (record.isEmpty()) {
        return {};
    }
    return record.bytes();
}

std::span<const std::uint8_t> storedProgramMapBlock(const ConfigurationDocument& doc) {
    // Three bytes precede the data: a count of 48 gives 51 bytes.
    const std::size_t size = std::min(doc.programMapBlock.size(), 3 + doc.programMapCount());
    return std::span(doc.programMapBlock).first(size);
}

std::span<const std::uint8_t> sequenceNotes(const UserSequenceBlock& block) {
    const std::span<const std::uint8_t> body(block.body);
    const std::size_t room = body.size() - kUserSequenceNotesOffset;
    const std::size_t count = std::min<std::size_t>(body[kUserSequenceCountOffset], room);
    return body.subspan(kUserSequenceNotesOffset, count);
}

std::span<const std::uint8_t> sequenceBody(const UserSequenceBlock& block) {
    return std::span(block.body).first(std::min<std::size_t>(block.length, block.body.size()));
}

} // namespace trimbelo
