#pragma once

#include "device/Protocol.h"

#include <cstdint>
#include <string_view>

namespace trimbelo::cli {

// "4 Kbit", "16 Kbit" or "64 Kbit" for a ready card, "-" otherwise (as the About box).
std::string_view cardSizeText(const StatusRecord& status);

// none, reading, ready, not formatted, unreadable.
std::string_view cardStateText(std::uint8_t cardState);

} // namespace trimbelo::cli
