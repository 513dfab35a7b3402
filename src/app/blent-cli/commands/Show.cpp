/*
 * Prints the contents of one configuration, as text for a reader or as JSON for a program. runShow
 * loads the document once and hands it to one of two writers, which share nothing but that
 * document. The output is produced after the whole file has been read, so a file that cannot be
 * loaded prints nothing on standard output.
 */
#include "commands/CommandList.h"

#include "ConfigurationInput.h"
#include "ConfigurationJson.h"
#include "ConfigurationText.h"
#include "document/ConfigurationDocument.h"

#include <ostream>

namespace trimbelo::cli {

namespace {

int runShow(CommandContext& context) {
    // Takes the whole context and not a path, since the helper picks the file argument itself. An
    // empty result means that loading failed.
    const auto doc = readFileArgument(context);
    if (!doc) {
        return kExitFailure;
    }
    if (context.hasFlag("--json")) {
        // dump(2) indents by two spaces and adds no newline at the end, so one is written here.
        context.out << configurationJson(*doc).dump(2) << '\n';
    } else {
        printConfigurationText(context.out, *doc);
    }
    return kExitSuccess;
}

} // namespace

const Command& showCommand() {
    static const Command command{
        .name = "show",
        .arguments = "FILE",
        .summary = "Print what FILE holds",
        .details = "For a person: the title and description; each socket's name, function kind,\n"
                   "description and record bytes; the program map's included channels and its\n"
                   "additional data; the user sequence blocks in use with their notes; the card\n"
                   "usage. Control characters in the file's texts are shown as \\x1B and the\n"
                   "like, a backslash as \\\\.\n"
                   "\n"
                   "With --json, one UTF-8 JSON object: title, description, sockets (16: socket,\n"
                   "name, kind, kindName, description, record, emptyLength), programMap (16:\n"
                   "channel, used, program, volume, pan, reverb, chorus), additionalData,\n"
                   "programMapBlock, userSequenceBlocks (16: block, inUse, notes, 130 being a\n"
                   "placeholder; code, length, body), cardUsage (bytes, and percent of the 4, 16\n"
                   "and 64 Kbit cards), reserved (10 words), headerBlock. Bytes are lower-case\n"
                   "hex without spaces. 'blent-cli import' turns the JSON back into the same\n"
                   "file. FILE '-' is standard input.\n",
        .flags = {{"--json", "print the JSON object"}},
        .minArguments = 1,
        .maxArguments = 1,
        .run = runShow,
    };
    return command;
}

} // namespace trimbelo::cli
