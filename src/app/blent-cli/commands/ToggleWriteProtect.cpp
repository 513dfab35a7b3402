/*
 * Flips the write protection of the card with one call inside runCardOperation, whose return value
 * becomes the exit status.
 */
#include "commands/CommandList.h"

#include "CardCommand.h"
#include "device/CardOperations.h"

namespace trimbelo::cli {

namespace {

// As with copy protection, the wanted state is not an argument. A script that needs a certain
// state has to look at the output of the status command first.
int runToggleWriteProtect(CommandContext& context) {
    return runCardOperation(context,
                            [](CardOperations& card) { return card.toggleWriteProtect(); });
}

} // namespace

const Command& toggleWriteProtectCommand() {
    static const Command command{
        .name = "toggle-write-protect",
        .arguments = "",
        .summary = "Apply or remove the card's write protection",
        .details = "Programming, Change Write Protect status: asks whether to apply or remove\n"
                   "the write protection, then changes it. Prints nothing on success.\n",
        .flags = {},
        .minArguments = 0,
        .maxArguments = 0,
        .run = runToggleWriteProtect,
    };
    return command;
}

} // namespace trimbelo::cli
