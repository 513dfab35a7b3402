#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace trimbelo {

// The level the audition uses for every reference to a proportional socket's level.
inline constexpr std::uint8_t kAuditionSocketLevel = 100;

// The levels 0-127 of the eight proportional sockets, for the value references to them.
using ProportionalLevels = std::array<std::uint8_t, 8>;

// Fills a group of range-record templates: each value reference (0xFF and its selector)
// becomes one byte, the previous value for selector 0x00, the current value for 0x01 and
// kAuditionSocketLevel for 0x10-0x1F. Any other selector, a current-value reference when
// there is no current value, and a 0xFF without a selector behind it give no byte. With
// levels, 0x10-0x17 take the level of proportional socket 1-8 instead; 0x18-0x1F name no
// socket and keep kAuditionSocketLevel.
std::vector<std::uint8_t> buildTemplateGroup(std::span<const std::uint8_t> templates,
                                             std::uint8_t previous,
                                             std::optional<std::uint8_t> current,
                                             const ProportionalLevels* levels = nullptr);

} // namespace trimbelo
