#include "Hex.h"

#include "monitor/MessageWords.h"

namespace trimbelo::cli {

namespace {
void appendHex(std::string& out, std::uint8_t byte, const char* digits) {
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}
} // namespace

std::string hexCompact(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        appendHex(out, b, "0123456789abcdef");
    }
    return out;
}

std::string hexSpaced(std::span<const std::uint8_t> bytes) {
    return hexBytes(bytes);
}

} // namespace trimbelo::cli
