/*
 * Copies a text byte by byte and replaces controls and backslashes with visible escapes, looking
 * one byte ahead for the two-byte C1 controls.
 */
#include "common/TerminalText.h"

#include "common/Format.h"

#include <cstdint>

namespace trimbelo {

namespace {

constexpr std::uint8_t kDelete = 0x7F;
// U+0080-U+009F in UTF-8: 0xC2 then 0x80-0x9F.
constexpr std::uint8_t kC1Lead = 0xC2;
constexpr std::uint8_t kC1First = 0x80;
constexpr std::uint8_t kC1Last = 0x9F;

std::string escaped(unsigned code) {
    return formatText("\\x%02X", code);
}

} // namespace

std::string terminalText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(utf8[i]);
        // At the end of the text next is 0, below kC1First, so a lone 0xC2 is copied unchanged.
        const auto next = i + 1 < utf8.size() ? static_cast<std::uint8_t>(utf8[i + 1]) : 0;
        if (c < 0x20 || c == kDelete) {
            out += escaped(c);
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == kC1Lead && next >= kC1First && next <= kC1Last) {
            // The second byte equals the code point: 0xC2 0x9D is U+009D and gives \x9D.
            out += escaped(next);
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

} // namespace trimbelo
