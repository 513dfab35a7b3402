#include "Commands.h"

#include "commands/CommandList.h"

#include <array>

namespace trimbelo::cli {

std::span<const Command* const> allCommands() {
    static const std::array<const Command*, 3> commands = {
        &newCommand(),
        &checkCommand(),
        &showCommand(),
    };
    return commands;
}

} // namespace trimbelo::cli
