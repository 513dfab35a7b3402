#include "commands/CommandList.h"

#include "ConfigurationDiffJson.h"
#include "ConfigurationInput.h"
#include "document/ConfigurationDiff.h"
#include "document/ConfigurationDocument.h"

#include <memory>
#include <ostream>

namespace trimbelo::cli {

namespace {

// Exit status of diff, as diff(1) has it: 1 is an answer here, not a failure.
constexpr int kExitEqual = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitTrouble = 2;

int runDiff(CommandContext& context) {
    auto a = std::make_unique<ConfigurationDocument>();
    auto b = std::make_unique<ConfigurationDocument>();
    // The || stops at the first failure, so B is not read once A has failed. A takes its turn at
    // context.in before B does.
    if (isFailure(
            readConfigurationArgument(*a, context.arguments.at(0), context.in, context.prompter)) ||
        isFailure(
            readConfigurationArgument(*b, context.arguments.at(1), context.in, context.prompter))) {
        // Trouble has to be 2, because 1 already tells the caller that the configurations differ.
        return kExitTrouble;
    }
    const ConfigurationDiff diff = compareConfigurations(*a, *b);
    if (context.hasFlag("--json")) {
        context.out << configurationDiffJson(diff).dump(2) << '\n';
    } else {
        context.out << formatConfigurationDiff(diff, true);
    }
    // Taken from the same diff as the output, so the status does not depend on --json.
    return diff.equal() ? kExitEqual : kExitDifferent;
}

} // namespace

const Command& diffCommand() {
    static const Command command{
        .name = "diff",
        .arguments = "A B",
        .summary = "Print what differs between configurations A and B",
        .details = "Socket by socket (kind and description of each side, and the runs of record\n"
                   "bytes that differ), then the program map rows, the additional data, the\n"
                   "texts, the user sequence blocks and any other stored bytes (reserved words,\n"
                   "header block, program map block). Prints nothing when the files hold the\n"
                   "same configuration. Either file may be '-' for standard input.\n"
                   "\n"
                   "With --json, one object: equal, sockets (socket, name, a and b with kind,\n"
                   "kindName and description, bytes: offset, a, b), programMap (channel, a, b),\n"
                   "additionalData (a, b; null when the same), texts (field, a, b),\n"
                   "userSequenceBlocks (block, a and b with inUse, inUseWord and notes, bytes:\n"
                   "offsets from the block's in-use word, as the file stores it), otherFields\n"
                   "(field, a, b).\n"
                   "\n"
                   "Exit status, as diff has it: 0 the same, 1 different, 2 bad arguments or a\n"
                   "file that cannot be read as a configuration.\n",
        .flags = {{"--json", "print the differences as a JSON object"}},
        .minArguments = 2,
        .maxArguments = 2,
        .run = runDiff,
    };
    return command;
}

} // namespace trimbelo::cli
