#pragma once

#include <cstdint>
#include <string_view>

namespace trimbelo::cli {

// none, reading, ready, not formatted, unreadable.
std::string_view cardStateText(std::uint8_t cardState);

} // namespace trimbelo::cli
