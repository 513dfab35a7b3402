#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace trimbelo::cli {

// "f07e7f": lower case, no spaces (the JSON form).
std::string hexCompact(std::span<const std::uint8_t> bytes);
// "F0 7E 7F": two digits and a space each (the form the program map dialog shows).
std::string hexSpaced(std::span<const std::uint8_t> bytes);

} // namespace trimbelo::cli
