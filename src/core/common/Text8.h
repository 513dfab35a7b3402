#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trimbelo {

// The 8-bit texts of configurations are Windows-1252. These convert to and from the
// UTF-8 that the GUI, the terminal and JSON use.

// Every byte maps to a character; the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number.
std::string text8ToUtf8(std::string_view text8);

struct Text8Conversion {
    std::string text;      // Windows-1252 bytes
    bool replaced = false; // some character could not be stored and became '?', or a
                           // line break became a space, or a NUL was dropped
};

// Characters Windows-1252 cannot hold become '?', CR and LF become spaces, NUL is dropped;
// malformed UTF-8 bytes become '?'.
Text8Conversion utf8ToText8(std::string_view utf8);

// The exact 8-bit form of a text a file held (text8ToUtf8 backwards): nothing when a
// character has no Windows-1252 byte, the UTF-8 is malformed, or it holds a line feed or
// NUL, which a text line of a file cannot hold. A carriage return is kept.
std::optional<std::string> utf8ToText8Exact(std::string_view utf8);

} // namespace trimbelo
