/*
 * Gathers the addresses of the command objects into one fixed list and hands out a view of it.
 */
#include "Commands.h"

#include "commands/CommandList.h"

#include <array>

namespace trimbelo::cli {

std::span<const Command* const> allCommands() {
    // Static because the span only points at the array: filled on the first call, it must outlive
    // every caller's view, as must the commands themselves.
    static const std::array commands = {
        &newCommand(),
        &checkCommand(),
        &showCommand(),
        &describeCommand(),
        &portsCommand(),
        &statusCommand(),
        &writeCardCommand(),
        &readCardCommand(),
        &formatCommand(),
        &eraseCommand(),
        &toggleWriteProtectCommand(),
        &toggleCopyProtectCommand(),
        &findCommand(),
        &backupCardCommand(),
        &restoreCardCommand(),
        // Shared configurations
        &examplesCommand(),
        &diffCommand(),
        &importCommand(),
        // Performances.
        &performCommand(),
    };
    return commands;
}

} // namespace trimbelo::cli
