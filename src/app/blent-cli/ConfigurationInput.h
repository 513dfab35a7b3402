#pragma once

#include "Command.h"
#include "common/Prompter.h"
#include "common/ResultCodes.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace trimbelo {
struct ConfigurationDocument;
}

namespace trimbelo::cli {

// The FILE argument that stands for standard input.
inline constexpr std::string_view kStandardInputName = "-";

// Reads the configuration a command names, with every check of the reader and its
// messages: a path, or "-" for standard input.
Result readConfigurationArgument(ConfigurationDocument& doc, const std::string& path,
                                 std::istream& in, Prompter& prompter);

// The same for a command's FILE (its first argument), into a document of its own (too
// large for the stack); nothing when the reader failed, after its message.
std::unique_ptr<ConfigurationDocument> readFileArgument(CommandContext& context);

} // namespace trimbelo::cli
