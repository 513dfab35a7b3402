/*
 * Writes a fresh configuration to the named file: newConfiguration fills the document and
 * saveConfigurationAs stores it.
 */
#include "commands/CommandList.h"

#include "OverwriteCheck.h"
#include "document/ConfigurationDocument.h"
#include "document/ConfigurationFile.h"

#include <memory>

namespace trimbelo::cli {

namespace {

int runNew(CommandContext& context) {
    const std::string& path = context.arguments.at(0);
    // Comes first, so a refused overwrite ends the command before a document is built.
    if (!mayWrite(context, path)) {
        return kExitFailure;
    }
    // File, New then Save As.
    auto doc = std::make_unique<ConfigurationDocument>();
    // Has to run before the save, since it gives the document the contents that are written.
    newConfiguration(*doc);
    // The prompter goes along to the save, and nothing is printed here on failure; only the exit
    // status is set.
    const Result result = saveConfigurationAs(*doc, path, context.prompter);
    return isFailure(result) ? kExitFailure : kExitSuccess;
}

} // namespace

const Command& newCommand() {
    static const Command command{
        .name = "new",
        .arguments = "FILE",
        .summary = "Write a new configuration to FILE",
        .details = "The configuration of File, New, saved as File, Save As saves it (the file\n"
                   "is written beside FILE and then renamed over it). An existing FILE is\n"
                   "replaced only with --force. Prints nothing.\n",
        .flags = {},
        .minArguments = 1,
        .maxArguments = 1,
        .run = runNew,
    };
    return command;
}

} // namespace trimbelo::cli
