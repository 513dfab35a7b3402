#pragma once

#include "Command.h"

#include <span>

namespace trimbelo::cli {

// Every command, in the order the help lists them.
std::span<const Command* const> allCommands();

} // namespace trimbelo::cli
