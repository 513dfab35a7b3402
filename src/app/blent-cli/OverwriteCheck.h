#pragma once

#include "Command.h"

#include <string>

namespace trimbelo::cli {

// Whether a command may write FILE: a file that exists (or a link, even a dangling one)
// is replaced only with --force; otherwise says so on standard error.
bool mayWrite(CommandContext& context, const std::string& path);

} // namespace trimbelo::cli
