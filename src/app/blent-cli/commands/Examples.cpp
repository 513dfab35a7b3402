/*
 * Lists the example configurations as tab-separated lines, in the order in which listExamples
 * returns them for the example folder.
 */
#include "commands/CommandList.h"

#include "DataFolders.h"
#include "common/Text8.h"
#include "examples/ExampleList.h"

#include <ostream>

namespace trimbelo::cli {

namespace {

int runExamples(CommandContext& context) {
    for (const ExampleEntry& example : listExamples(exampleFolder())) {
        context.out << text8ToUtf8(example.title) << '\t' << example.path.string() << '\n';
    }
    // An empty list prints nothing and still counts as success. Titles are converted to UTF-8 on
    // the way out, while paths are written as path.string() gives them.
    return kExitSuccess;
}

} // namespace

const Command& examplesCommand() {
    static const Command command{
        .name = "examples",
        .arguments = "",
        .summary = "List the example configurations",
        .details = "One line per example: TITLE<TAB>PATH, sorted by file name. The examples are\n"
                   "installed in share/blent/examples; copy one before changing it.\n",
        .flags = {},
        .minArguments = 0,
        .maxArguments = 0,
        .run = runExamples,
    };
    return command;
}

} // namespace trimbelo::cli
