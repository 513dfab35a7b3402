#include "commands/CommandList.h"

#include "CardCommand.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "device/CardOperations.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace trimbelo::cli {

namespace {

std::optional<CardFormat> formatOf(const std::string& size) {
    if (size == "4") {
        return CardFormat::Kbit4;
    }
    if (size == "16") {
        return CardFormat::Kbit16;
    }
    if (size == "64") {
        return CardFormat::Kbit64;
    }
    return std::nullopt;
}

std::optional<std::string> checkFormatArguments(const std::vector<std::string>& arguments) {
    if (!formatOf(arguments.at(0))) {
        return "the card size must be 4, 16 or 64";
    }
    return std::nullopt;
}

// The FORMAT dialog, answered from the command line.
class GivenFormat : public FormatChooser {
public:
    explicit GivenFormat(CardFormat format) : format_(format) {}
    std::optional<CardFormat> chooseFormat() override { return format_; }

private:
    CardFormat format_;
};

// The card is taken out and put in while the remove and insert messages stand: on a
// terminal they wait for Enter, as the message box waits for OK; with --yes, or with no
// terminal to wait on, they go on at once.
class CardStepPrompter : public Prompter {
public:
    CardStepPrompter(Prompter& inner, CommandContext& context) : inner_(inner), context_(context) {}

    MessageAnswer show(const Message& message) override {
        const MessageAnswer answer = inner_.show(message);
        if (isCardStep(message) && context_.interactive && !context_.options.yes) {
            context_.err << trimbelo::texts::kPressEnter;
            context_.err.flush();
            std::string line;
            std::getline(context_.in, line);
        }
        return answer;
    }

private:
    static bool isCardStep(const Message& m) {
        return m.text == trimbelo::texts::kRemoveCardForFormat ||
               m.text == trimbelo::texts::kInsertCardForFormat;
    }

    Prompter& inner_;
    CommandContext& context_;
};

int runFormat(CommandContext& context) {
    GivenFormat chooser(*formatOf(context.arguments.at(0)));
    CardStepPrompter steps(context.prompter, context);
    return runCardOperation(context, steps,
                            [&](CardOperations& card) { return card.formatCard(chooser); });
}

} // namespace

const Command& formatCommand() {
    static const Command command{
        .name = "format",
        .arguments = "4|16|64",
        .summary = "Format the card in the box as a 4, 16 or 64 Kbit card",
        .details = "Programming, Format memory card, with the size given in place of the\n"
                   "FORMAT dialog. The steps \"Please remove...\" and \"Please insert...\" wait\n"
                   "for Enter on a terminal; with --yes they go on at once.\n",
        .flags = {},
        .minArguments = 1,
        .maxArguments = 1,
        .run = runFormat,
        .checkArguments = checkFormatArguments,
    };
    return command;
}

} // namespace trimbelo::cli
