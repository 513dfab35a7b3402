#pragma once

#include <string>
#include <string_view>

namespace trimbelo {

// A UTF-8 text from a file, made safe to print on a terminal: the C0 controls, DEL and
// the C1 controls U+0080-U+009F become visible escapes ("\x1B", "\x9D") and a backslash
// becomes "\\", so a text can neither drive the terminal nor forge an escape. Everything
// else, malformed bytes included, is kept as it is.
std::string terminalText(std::string_view utf8);

} // namespace trimbelo
