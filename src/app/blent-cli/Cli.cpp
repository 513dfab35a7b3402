#include "Cli.h"

#include "CommandLine.h"
#include "Commands.h"
#include "Help.h"
#include "TerminalPrompter.h"
#include "common/ProgramInfo.h"

#if TRIMBELO_HAVE_MIDI_PORTS
#include "JackClientLock.h"
#endif

#include <exception>
#include <ostream>

namespace trimbelo::cli {

int runCli(std::span<const std::string> args, std::istream& in, std::ostream& out,
           std::ostream& err, Terminals terminals) {
    const std::span<const Command* const> commands = allCommands();
    ParseResult parse = parseCommandLine(args, commands);
    if (parse.error) {
        printUsageError(err, *parse.error);
        return kExitUsage;
    }
    ParsedCommandLine& parsed = parse.parsed;
    if (parsed.version) {
        out << versionText("blent-cli");
        return kExitSuccess;
    }
    if (parsed.help) {
        if (parsed.command != nullptr) {
            printCommandHelp(out, *parsed.command);
        } else {
            printToolHelp(out, commands);
        }
        return kExitSuccess;
    }

    TerminalPrompter prompter(parsed.options.yes, terminals.input, in, out, err);
    CommandContext context{parsed.options,
                           std::move(parsed.arguments),
                           std::move(parsed.flags),
                           prompter,
                           in,
                           out,
                           err,
                           terminals.input,
                           terminals.error};
#if TRIMBELO_HAVE_MIDI_PORTS
    // A JACK wait given up on is said with our messages; libjack's own lines only with
    // --trace.
    const bool trace = parsed.options.trace;
    setJackNoticeHandler([&err, trace](JackNotice kind, const std::string& text) {
        if (kind == JackNotice::WaitGivenUp || trace) {
            err << "blent-cli: " << text << '\n';
        }
    });
    struct HandlerReset {
        ~HandlerReset() { setJackNoticeHandler({}); }
    } handlerReset;
#endif
    try {
        const int status = parsed.command->run(context);
        out.flush();
        return status;
    } catch (const std::exception& e) {
        // Nothing a command does should throw; if it does, say so rather than abort.
        err << "blent-cli: " << e.what() << '\n';
        return kExitFailure;
    }
}

} // namespace trimbelo::cli
