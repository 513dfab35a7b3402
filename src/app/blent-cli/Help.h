#pragma once

#include "Command.h"
#include "CommandLine.h"

#include <iosfwd>
#include <span>

namespace trimbelo::cli {

void printToolHelp(std::ostream& out, std::span<const Command* const> commands);
void printCommandHelp(std::ostream& out, const Command& command);
// "blent-cli: MESSAGE", the usage line, and where to find more.
void printUsageError(std::ostream& err, const UsageError& error);

} // namespace trimbelo::cli
