/*
 * Erases the card by handing one CardOperations call to runCardOperation, whose return value
 * becomes the exit status of the command; the lambda passes the result of eraseCard back so that
 * runCardOperation can judge it.
 */
#include "commands/CommandList.h"

#include "CardCommand.h"
#include "device/CardOperations.h"

namespace trimbelo::cli {

namespace {

int runErase(CommandContext& context) {
    return runCardOperation(context, [](CardOperations& card) { return card.eraseCard(); });
}

} // namespace

const Command& eraseCommand() {
    static const Command command{
        .name = "erase",
        .arguments = "",
        .summary = "Erase the card in the box",
        .details = "Programming, Erase memory card: asks twice, then marks the card as holding\n"
                   "no configuration. Prints nothing on success.\n",
        .flags = {},
        .minArguments = 0,
        .maxArguments = 0,
        .run = runErase,
    };
    return command;
}

} // namespace trimbelo::cli
