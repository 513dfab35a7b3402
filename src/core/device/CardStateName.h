#pragma once

#include <cstdint>
#include <string_view>

namespace trimbelo {

// The card state of a status reply in a word or two: none, reading, ready, not formatted,
// unreadable.
std::string_view cardStateName(std::uint8_t cardState);

} // namespace trimbelo
