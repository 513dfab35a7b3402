#include "commands/CommandList.h"

#include "BoxSearch.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "device/FindDialogue.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace trimbelo::cli {

namespace {

int runFind(CommandContext& context) {
    const FindResult result =
        searchForBoxes(context.options, context.prompter, context.err, context.errorsToTerminal);
    const bool json = context.hasFlag("--json");
    if (result.boxes.empty()) {
        // A script reading the JSON gets an empty list, beside the message and the status.
        if (json) {
            context.out << "[]\n";
        }
        context.err << noBoxText(result, false) << '\n';
        return kExitFailure;
    }
    if (json) {
        nlohmann::ordered_json boxes = nlohmann::ordered_json::array();
        for (const FoundBox& box : result.boxes) {
            boxes.push_back({{"in", box.input},
                             {"out", box.output},
                             {"firmware", firmwareText(box.status)},
                             {"cardSize", foundCardSizeText(box.status)}});
        }
        context.out << boxes.dump(2) << '\n';
        return kExitSuccess;
    }
    for (const FoundBox& box : result.boxes) {
        context.out << box.input << '\t' << box.output << '\t' << firmwareText(box.status) << '\t'
                    << foundCardSizeText(box.status) << '\n';
    }
    return kExitSuccess;
}

} // namespace

const Command& findCommand() {
    static const Command command{
        .name = "find",
        .arguments = "",
        .summary = "Find the box on the MIDI ports",
        .details =
            "Sends the status request, and nothing else, on every MIDI output of another\n"
            "program, one at a time (a request and two resends 150 ms apart), listening on\n"
            "every input, and pairs each output with the input on which a valid status\n"
            "reply came. Prints one line for each box found:\n"
            "  IN<TAB>OUT<TAB>FIRMWARE<TAB>CARD SIZE\n"
            "(card size '-' unless the card is ready), or with --json an array of objects\n"
            "with the keys in, out, firmware and cardSize. The built-in Virtual Trimbelo is\n"
            "not asked. When none answered: \"No Trimbelo answered on any MIDI port.\" and\n"
            "the ports tried on standard error, exit 1 (with --json, [] on standard output).\n",
        .flags = {{"--json", "print a JSON array"}},
        .minArguments = 0,
        .maxArguments = 0,
        .run = runFind,
    };
    return command;
}

} // namespace trimbelo::cli
