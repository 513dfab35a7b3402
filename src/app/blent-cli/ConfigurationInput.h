#pragma once

#include "common/Prompter.h"
#include "common/ResultCodes.h"

#include <iosfwd>
#include <string>

namespace trimbelo {
struct ConfigurationDocument;
}

namespace trimbelo::cli {

// Reads the configuration a command names, with every check of the reader and its
// messages: a path, or "-" for standard input.
Result readConfigurationArgument(ConfigurationDocument& doc, const std::string& path,
                                 std::istream& in, Prompter& prompter);

} // namespace trimbelo::cli
