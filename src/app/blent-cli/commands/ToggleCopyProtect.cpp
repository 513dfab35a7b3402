/*
 * Flips the copy protection of the card with one call inside runCardOperation, whose return value
 * becomes the exit status.
 */
#include "commands/CommandList.h"

#include "CardCommand.h"
#include "device/CardOperations.h"

namespace trimbelo::cli {

namespace {

// The command line does not say which way to change: there is no on or off argument, so running it
// twice asks for a change twice and does not settle on a fixed state.
int runToggleCopyProtect(CommandContext& context) {
    return runCardOperation(context, [](CardOperations& card) { return card.toggleCopyProtect(); });
}

} // namespace

const Command& toggleCopyProtectCommand() {
    static const Command command{
        .name = "toggle-copy-protect",
        .arguments = "",
        .summary = "Apply or remove the card's copy protection",
        .details = "Programming, Change Copy Protect status: asks whether to apply or remove\n"
                   "the copy protection (refused on a write-protected card), then changes it.\n"
                   "Prints nothing on success.\n",
        .flags = {},
        .minArguments = 0,
        .maxArguments = 0,
        .run = runToggleCopyProtect,
    };
    return command;
}

} // namespace trimbelo::cli
