#include "commands/CommandList.h"

#include "ConfigurationInput.h"
#include "SearchedDescriber.h"
#include "common/Text8.h"
#include "document/ConfigurationDocument.h"
#include "functions/SocketFunctionRecord.h"

#include <ostream>

namespace trimbelo::cli {

namespace {

int runDescribe(CommandContext& context) {
    const auto doc = readFileArgument(context);
    if (!doc) {
        return kExitFailure;
    }
    SearchedDescriber describer(context.prompter);
    for (int s = 0; s < kSocketCount; ++s) {
        const EditorKind kind = classifyRecord(doc->slots[static_cast<std::size_t>(s)]);
        context.out << s + 1 << '\t' << kindName(kind) << '\t'
                    << text8ToUtf8(describer.describe(*doc, s)) << '\n';
    }
    return kExitSuccess;
}

} // namespace

const Command& describeCommand() {
    static const Command command{
        .name = "describe",
        .arguments = "FILE",
        .summary = "Print each socket's kind and its editor's description",
        .details = "Sixteen lines, one per socket: N<TAB>KIND<TAB>DESCRIPTION, N from 1 to 16,\n"
                   "KIND the function list's text, DESCRIPTION what that kind's editor\n"
                   "describes for the stored record (name lists found as the program finds\n"
                   "them, the current folder first). FILE is not changed; '-' is standard\n"
                   "input.\n",
        .flags = {},
        .minArguments = 1,
        .maxArguments = 1,
        .run = runDescribe,
    };
    return command;
}

} // namespace trimbelo::cli
