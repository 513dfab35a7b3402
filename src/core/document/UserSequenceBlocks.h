#pragma once

#include "document/ConfigurationDocument.h"

#include <optional>
#include <span>

namespace trimbelo {

// Bookkeeping of the document's sixteen user sequence blocks, shared by the framework's
// Apply and the user sequence editor. A block counts as taken while its inUse is set or
// while any slot still plays it, so that two sockets never end up editing one block.

// The block a record plays (noteTable - 0x40 of a user sequence record), or nothing.
std::optional<int> userSequenceBlockOf(std::span<const std::uint8_t> slot);

// Whether a slot other than exceptSocket plays the block (exceptSocket -1: any slot).
bool blockPlayedByOtherSlot(const ConfigurationDocument& doc, int block, int exceptSocket);

// The lowest-numbered block whose inUse is 0 and that no slot plays; nothing when all
// sixteen are taken.
std::optional<int> findFreeUserSequenceBlock(const ConfigurationDocument& doc);

} // namespace trimbelo
