#include "commands/CommandList.h"

#include "CardCommand.h"
#include "device/CardOperations.h"
#include "system/Utf8Path.h"

namespace trimbelo::cli {

namespace {

int runRestoreCard(CommandContext& context) {
    const std::string& path = context.arguments.at(0);
    return runCardOperation(
        context, [&path](CardOperations& card) { return card.restoreCard(pathFromUtf8(path)); });
}

} // namespace

const Command& restoreCardCommand() {
    static const Command command{
        .name = "restore-card",
        .arguments = "FILE",
        .summary = "Write a card backup in FILE back to the box's card",
        .details = "Programming, Restore Card: checks FILE whole (a damaged, truncated or\n"
                   "foreign file is refused before anything is sent), asks for confirmation,\n"
                   "and writes the backup's configuration area to the card, then reads it\n"
                   "back and compares. The card's header (its size and protection) is left\n"
                   "as it is. A protected card, and a backup of another card size, are\n"
                   "refused.\n",
        .flags = {},
        .minArguments = 1,
        .maxArguments = 1,
        .run = runRestoreCard,
    };
    return command;
}

} // namespace trimbelo::cli
