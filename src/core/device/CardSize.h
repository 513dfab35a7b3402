#pragma once

#include "device/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trimbelo {

// "16 Kbit" for 2048 bytes, "64 Kbit" for 8192, "4 Kbit" for anything else.
std::string_view cardSizeText(std::size_t cardSizeBytes);

// The size text of the card a status reports, "-" when the card is not ready.
std::string_view cardSizeText(const StatusRecord& status);

// The share of a card of cardSizeBytes that usedBytes take, cut to a whole percent (above
// 100 when they do not fit; 100 for a card of no bytes).
int cardUsagePercent(std::uint16_t usedBytes, std::size_t cardSizeBytes);

} // namespace trimbelo
