#include "commands/CommandList.h"

#include "ConfigurationInput.h"
#include "document/ConfigurationDocument.h"

#include <ostream>

namespace trimbelo::cli {

namespace {

int runCheck(CommandContext& context) {
    if (!readFileArgument(context)) {
        return kExitFailure; // the reader has printed its message
    }
    context.out << "OK\n";
    return kExitSuccess;
}

} // namespace

const Command& checkCommand() {
    static const Command command{
        .name = "check",
        .arguments = "FILE",
        .summary = "Read FILE with every check of the reader",
        .details = "Prints OK on standard output when FILE is a configuration the program\n"
                   "reads (exit 0; a warning about unsupported data, which the program leaves\n"
                   "out, is printed on standard error and still exits 0). Otherwise prints\n"
                   "the reader's message on standard error and exits 1. FILE '-' is\n"
                   "standard input.\n",
        .flags = {},
        .minArguments = 1,
        .maxArguments = 1,
        .run = runCheck,
    };
    return command;
}

} // namespace trimbelo::cli
