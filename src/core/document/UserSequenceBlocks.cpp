/*
 * Works out which blocks are taken from two sources: a block's own inUse and the note tables of
 * the socket records.
 */
#include "document/UserSequenceBlocks.h"

#include "functions/RangeBody.h"

namespace trimbelo {

std::optional<int> userSequenceBlockOf(std::span<const std::uint8_t> slot) {
    if (!isUserSequence(slot)) {
        return std::nullopt;
    }
    // With the table base at 0x40, note table 0x43 gives block 3.
    return SocketFunctionRecord(slot).byte(range::kNoteTable) - range::kUserSequenceTable;
}

bool blockPlayedByOtherSlot(const ConfigurationDocument& doc, int block, int exceptSocket) {
    for (int s = 0; s < kSocketCount; ++s) {
        // A slot without a user sequence yields an empty optional, which never equals a block
        // number.
        if (s != exceptSocket && userSequenceBlockOf(doc.slots[static_cast<std::size_t>(s)]) ==
                                     std::optional<int>(block)) {
            return true;
        }
    }
    return false;
}

std::optional<int> findFreeUserSequenceBlock(const ConfigurationDocument& doc) {
    for (int n = 0; n < kUserSequenceBlockCount; ++n) {
        if (doc.userSequenceBlocks[static_cast<std::size_t>(n)].inUse == 0 &&
            !blockPlayedByOtherSlot(doc, n, -1)) {
            return n;
        }
    }
    return std::nullopt;
}

} // namespace trimbelo
