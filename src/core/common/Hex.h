#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trimbelo {

// "f07e7f": lower case, no spaces (the JSON form).
std::string hexCompact(std::span<const std::uint8_t> bytes);
// "F0 7E 7F": two digits and a space each (the form the program map dialog shows).
std::string hexSpaced(std::span<const std::uint8_t> bytes);

// The value of one hex digit (either letter case), or nothing.
std::optional<int> hexDigitValue(char c);

// The bytes of a compact hex string (two digits each, either letter case, no spaces);
// nothing when it holds anything else or an odd number of digits.
std::optional<std::vector<std::uint8_t>> parseHexCompact(std::string_view hex);

} // namespace trimbelo
