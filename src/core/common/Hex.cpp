/*
 * Turns bytes into hexadecimal text and back. Both writers go through appendHex and differ in the
 * digit table they pass and in the separator. The reader takes characters in pairs through
 * hexDigitValue and gives up at the first one that is no digit.
 */
#include "common/Hex.h"

namespace trimbelo {

namespace {
// digits must hold 16 characters, since each half of the byte is an index into it: 0x7E takes
// entries 7 and 14.
void appendHex(std::string& out, std::uint8_t byte, const char* digits) {
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}
} // namespace

std::optional<int> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

std::string hexCompact(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        appendHex(out, b, "0123456789abcdef");
    }
    return out;
}

std::string hexSpaced(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const std::uint8_t b : bytes) {
        if (!out.empty()) {
            out += ' ';
        }
        appendHex(out, b, "0123456789ABCDEF");
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> parseHexCompact(std::string_view hex) {
    // This check keeps hex[i + 1] inside the text below. An empty text passes and gives an empty
    // vector, not nothing.
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto high = hexDigitValue(hex[i]);
        const auto low = hexDigitValue(hex[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        out.push_back(static_cast<std::uint8_t>(*high * 16 + *low));
    }
    return out;
}

} // namespace trimbelo
