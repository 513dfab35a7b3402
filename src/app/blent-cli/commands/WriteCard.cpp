/*
 * Loads a configuration file and writes it to the card. The document is read in full before
 * runCardOperation is called, so an unreadable file ends the command without a card operation
 * being started.
 */
#include "commands/CommandList.h"

#include "CardCommand.h"
#include "ConfigurationInput.h"
#include "common/Texts.h"
#include "device/CardOperations.h"
#include "document/ConfigurationDocument.h"

#include <memory>

namespace trimbelo::cli {

namespace {

int runWriteCard(CommandContext& context) {
    auto doc = std::make_unique<ConfigurationDocument>();
    if (isFailure(readConfigurationArgument(*doc, context.arguments.at(0), context.in,
                                            context.prompter))) {
        return kExitFailure;
    }
    // The flag is a negative one: without it verify is true, and giving --no-verify makes it
    // false.
    const bool verify = !context.hasFlag("--no-verify");
    return runCardOperation(context, [&doc, verify](CardOperations& card) {
        // Set before the write starts, because the comparison belongs to the write call itself.
        // doc is captured by reference and stays alive until runCardOperation returns.
        card.setVerifyAfterWriting(verify);
        return card.writeConfigurationToCard(*doc);
    });
}

} // namespace

const Command& writeCardCommand() {
    static const Command command{
        .name = "write-card",
        .arguments = "FILE",
        .summary = "Write the configuration in FILE to the box's card",
        .details = "Programming, Write configuration to card: reads FILE with every check of\n"
                   "the reader, asks for confirmation, and writes the configuration to the\n"
                   "card, then reads the card back and compares it with what was sent (a\n"
                   "difference is an error naming its first address). FILE '-' is standard\n"
                   "input.\n",
        .flags = {{"--no-verify", "do not read the card back after writing"}},
        .minArguments = 1,
        .maxArguments = 1,
        .run = runWriteCard,
    };
    return command;
}

} // namespace trimbelo::cli
