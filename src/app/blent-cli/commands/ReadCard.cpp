#include "commands/CommandList.h"

#include "CardCommand.h"
#include "OverwriteCheck.h"
#include "SearchedDescriber.h"
#include "common/Texts.h"
#include "device/CardOperations.h"
#include "document/ConfigurationDocument.h"
#include "document/ConfigurationFile.h"

#include <memory>

namespace trimbelo::cli {

namespace {

int runReadCard(CommandContext& context) {
    const std::string& path = context.arguments.at(0);
    if (!mayWrite(context, path)) {
        return kExitFailure; // before the card is read, not after
    }
    auto doc = std::make_unique<ConfigurationDocument>();
    SearchedDescriber describer(context.prompter);
    const bool careful = context.hasFlag("--careful");
    const int status = runCardOperation(context, [&](CardOperations& card) {
        card.setCarefulReading(careful);
        return card.readConfigurationFromCard(
            *doc, [&describer](ConfigurationDocument& read) { describer.describeAll(read); });
    });
    if (status != kExitSuccess) {
        return status;
    }
    const Result saved = saveConfigurationAs(*doc, path, context.prompter);
    return isFailure(saved) ? kExitFailure : kExitSuccess;
}

} // namespace

const Command& readCardCommand() {
    static const Command command{
        .name = "read-card",
        .arguments = "FILE",
        .summary = "Read the configuration on the box's card and save it to FILE",
        .details = "Programming, Read configuration from card, then File, Save As FILE. Each\n"
                   "socket's description is rewritten by its kind's editor, as the program\n"
                   "does. An existing FILE is replaced only with --force; when FILE is a\n"
                   "symbolic link, the link stays and the file it names is replaced, as every\n"
                   "save does. Nothing is saved when the read fails. With --careful every\n"
                   "block is read twice and compared (a block that differs is read again, up\n"
                   "to three times, until one reading comes twice), as backup-card always does.\n",
        .flags = {{"--careful", "read every block twice and compare"}},
        .minArguments = 1,
        .maxArguments = 1,
        .run = runReadCard,
    };
    return command;
}

} // namespace trimbelo::cli
