#include "commands/CommandList.h"

#include "CardCommand.h"
#include "OverwriteCheck.h"
#include "device/CardOperations.h"
#include "system/Utf8Path.h"

namespace trimbelo::cli {

namespace {

int runBackupCard(CommandContext& context) {
    const std::string& path = context.arguments.at(0);
    if (!mayWrite(context, path)) {
        return kExitFailure; // before the card is read, not after
    }
    return runCardOperation(
        context, [&path](CardOperations& card) { return card.backupCard(pathFromUtf8(path)); });
}

} // namespace

const Command& backupCardCommand() {
    static const Command command{
        .name = "backup-card",
        .arguments = "FILE",
        .summary = "Save the box's whole card (header and configuration) to FILE",
        .details = "Programming, Back Up Card: reads the card's whole memory (512, 2048 or\n"
                   "8192 bytes) and saves it to FILE in the memory card backup format (see\n"
                   "docs/formats.md). A copy-protected card is refused, as read-card refuses\n"
                   "it. An existing FILE is replaced only with --force; when FILE is a\n"
                   "symbolic link, the link stays and the file it names is replaced, as every\n"
                   "save does.\n",
        .flags = {},
        .minArguments = 1,
        .maxArguments = 1,
        .run = runBackupCard,
    };
    return command;
}

} // namespace trimbelo::cli
