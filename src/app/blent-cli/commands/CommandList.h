#pragma once

#include "Command.h"

// One function per command, each defined in the command's own file.
namespace trimbelo::cli {

const Command& newCommand();
const Command& checkCommand();
const Command& showCommand();

} // namespace trimbelo::cli
