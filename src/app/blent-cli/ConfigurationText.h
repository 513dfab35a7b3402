#pragma once

#include <iosfwd>

namespace trimbelo {
struct ConfigurationDocument;
}

namespace trimbelo::cli {

// What "show" prints for a person: texts, sockets, the used program map rows, the
// additional data, the user sequence blocks in use. Texts in UTF-8, their control
// characters and backslashes escaped (terminalText).
void printConfigurationText(std::ostream& out, const ConfigurationDocument& doc);

} // namespace trimbelo::cli
