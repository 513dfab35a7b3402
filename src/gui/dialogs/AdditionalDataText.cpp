#include "dialogs/AdditionalDataText.h"

#include "common/Format.h"
#include "common/Texts.h"

namespace trimbelo::gui {

namespace {
constexpr std::uint8_t kSysExStart = 0xF0;
constexpr std::uint8_t kSysExEnd = 0xF7;

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

// Whole messages: each starts with F0 and ends with the next F7, with only data bytes
// between.
bool wholeMessages(const std::vector<std::uint8_t>& bytes) {
    bool inMessage = false;
    for (const std::uint8_t b : bytes) {
        if (!inMessage) {
            if (b != kSysExStart) {
                return false;
            }
            inMessage = true;
        } else if (b == kSysExEnd) {
            inMessage = false;
        } else if (b >= 0x80) {
            return false;
        }
    }
    return !inMessage;
}
} // namespace

std::string additionalDataText(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t b : bytes) {
        text += formatText(texts::kAdditionalDataByte, static_cast<unsigned>(b));
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> parseAdditionalData(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 1 >= text.size()) {
            return std::nullopt;
        }
        const auto high = hexDigit(text[i]);
        const auto low = hexDigit(text[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(*high * 16 + *low));
        i += 2;
        if (i < text.size()) {
            if (text[i] != ' ') {
                return std::nullopt;
            }
            ++i;
        }
    }
    if (!wholeMessages(bytes)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace trimbelo::gui
