/*
 * Asks the box for its status record and prints it as five labelled lines. runStatus opens a
 * session, borrows the box through HeldBox for a single query, and closes the session before it
 * reports anything. Two kinds of failure are kept apart: the box could not be had, or it was had
 * and the query failed.
 */
#include "commands/CommandList.h"

#include "BoxSession.h"
#include "common/Format.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "device/BoxAccess.h"
#include "device/BoxRequests.h"
#include "device/CardSize.h"
#include "device/CardStateName.h"

#include <ostream>

namespace trimbelo::cli {

namespace {

// Any value other than zero counts as yes, so 1 and 255 print the same.
const char* yesNo(std::uint8_t flag) {
    return flag != 0 ? "yes" : "no";
}

int runStatus(CommandContext& context) {
    auto session = BoxSession::open(context.options, context.prompter, context.err);
    if (!session) {
        return kExitFailure;
    }
    StatusRecord status;
    HeldBox box(session->access(), context.prompter, false);
    // Set inside the callback, so it stays false when box.run gives up without calling it. The
    // result alone would not tell that case from a query that failed.
    bool asked = false;
    const Result result = box.run([&] {
        asked = true;
        return queryStatus(session->connection(), status);
    });
    // Done ahead of both failure checks, so each path after a successful open closes the session.
    session->close();
    if (!asked) {
        return kExitFailure; // the box could not be had, and that was said
    }
    // Here the query did run and fail, so the message has not been shown yet. Returning before the
    // print below also keeps an unfilled status record from being shown.
    if (isFailure(result)) {
        showError(context.prompter, std::string(trimbelo::texts::kUnableToCommunicate),
                  std::string(trimbelo::texts::kAppTitle));
        return kExitFailure;
    }
    context.out << "Firmware version : "
                << formatText(trimbelo::texts::kFirmwareVersion, int{status.firmwareMajor},
                              int{status.firmwareMinor})
                << '\n'
                << "Memory card size : " << cardSizeText(status) << '\n'
                << "Card state : " << cardStateName(status.cardState) << '\n'
                << "Write protected : " << yesNo(status.writeProtected) << '\n'
                << "Copy protected : " << yesNo(status.copyProtected) << '\n';
    return kExitSuccess;
}

} // namespace

const Command& statusCommand() {
    static const Command command{
        .name = "status",
        .arguments = "",
        .summary = "Ask the box for its firmware version and its card's state",
        .details = "Prints five lines:\n"
                   "  Firmware version : MAJOR.MINOR\n"
                   "  Memory card size : 4 Kbit, 16 Kbit or 64 Kbit (- unless the card is "
                   "ready)\n"
                   "  Card state : none, reading, ready, not formatted or unreadable\n"
                   "  Write protected : yes or no\n"
                   "  Copy protected : yes or no\n"
                   "When the box does not answer: \"Unable to communicate with the Trimbelo.\"\n"
                   "on standard error, exit 1.\n",
        .flags = {},
        .minArguments = 0,
        .maxArguments = 0,
        .run = runStatus,
    };
    return command;
}

} // namespace trimbelo::cli
