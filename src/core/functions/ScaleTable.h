#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace trimbelo {

inline constexpr int kScaleCount = 16;

// The sixteen predefined scales the box holds, by number 0-15.
class ScaleTable {
public:
    static std::string_view name(int scale);               // "" outside 0-15
    static std::span<const std::uint8_t> notes(int scale); // empty outside 0-15
    static std::size_t size(int scale) { return notes(scale).size(); }
    // table(s, i), or nothing when s or i is outside the table.
    static std::optional<std::uint8_t> entry(int scale, std::size_t index);
};

} // namespace trimbelo
