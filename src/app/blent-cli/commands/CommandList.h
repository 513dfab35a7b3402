#pragma once

#include "Command.h"

// One function per command, each defined in the command's own file.
namespace trimbelo::cli {

const Command& newCommand();
const Command& checkCommand();
const Command& showCommand();
const Command& describeCommand();
const Command& portsCommand();
const Command& statusCommand();
const Command& writeCardCommand();
const Command& readCardCommand();
const Command& formatCommand();
const Command& eraseCommand();
const Command& toggleWriteProtectCommand();
const Command& toggleCopyProtectCommand();
const Command& findCommand();
const Command& backupCardCommand();
const Command& restoreCardCommand();

// Shared configurations: examples, compare, JSON in.
const Command& examplesCommand();
const Command& diffCommand();
const Command& importCommand();
// Performances.
const Command& performCommand();

} // namespace trimbelo::cli
