#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trimbelo {

// The program map dialog's additional data box: System Exclusive bytes written "%02X "
// each (two capital hex digits and a space).
std::string additionalDataText(std::span<const std::uint8_t> bytes);

// Reads the box back: bytes in the written form (the last byte's space may be missing,
// either letter case), making whole messages from F0 to F7. Nothing when the text is not
// in that form; no bytes for an empty box.
std::optional<std::vector<std::uint8_t>> parseAdditionalData(std::string_view text);

} // namespace trimbelo
