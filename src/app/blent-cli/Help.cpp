#include "Help.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace trimbelo::cli {

namespace {

constexpr std::string_view kGlobalOptionsHelp =
    "Global options (before the command; they may also follow it):\n"
    "  --in DEVICE             the box's MIDI input: the full name as 'ports' lists it\n"
    "                          (on JACK \"client:port\"), its index in that list (from 0),\n"
    "                          or a part of the name that matches exactly one input\n"
    "  --out DEVICE            the box's MIDI output, in the same ways; each of the two\n"
    "                          not given is the device Blent has stored\n"
    "  --virtual-box CARDFILE  use an in-process virtual box whose card memory is CARDFILE\n"
    "                          (created as a formatted, empty 16 Kbit card when missing);\n"
    "                          replaces --in and --out\n"
    "  --find-box              use the one box that answers on the MIDI ports (as 'find'\n"
    "                          finds it); fails when none or several answer; replaces\n"
    "                          --in and --out\n"
    "  --midi-api alsa|jack    the MIDI system (default: the stored MidiApi, else ALSA,\n"
    "                          else JACK)\n"
    "  --yes                   answer Yes to every confirmation; without it a confirmation\n"
    "                          is asked on the terminal, and with no terminal it is No\n"
    "  --force                 let a command that writes FILE replace an existing file\n"
    "  --trace                 print every message to and from the box on standard error,\n"
    "                          one line each: time in ms, direction, words, raw bytes\n"
    "  --help, -h              this help; 'blent-cli COMMAND --help' for one command\n"
    "  --version               the version of blent-cli\n"
    "Option values may also be given as --option=VALUE; '--' ends the options.\n";

constexpr std::string_view kOutputHelp =
    "Messages are printed as the program's message boxes hold them: information on\n"
    "standard output; warnings, errors and questions on standard error. A card transfer\n"
    "shows its progress on standard error when that is a terminal. FILE '-' is standard\n"
    "input where a command only reads FILE.\n"
    "\n"
    "Exit status: 0 success (also after a warning), 1 failure, a declined confirmation or\n"
    "a refused overwrite, 2 bad arguments. diff answers as diff(1) does: 0 the same,\n"
    "1 different, 2 bad arguments or a file that cannot be read.\n";

std::string synopsis(const Command& command) {
    std::string s(command.name);
    if (!command.arguments.empty()) {
        s += " " + std::string(command.arguments);
    }
    for (const CommandFlag& flag : command.flags) {
        s += " [" + std::string(flag.name) +
             (flag.value.empty() ? "" : " " + std::string(flag.value)) + "]";
    }
    return s;
}

std::string usageLine(const Command& command) {
    return "Usage: blent-cli [GLOBAL OPTIONS] " + synopsis(command);
}

} // namespace

void printToolHelp(std::ostream& out, std::span<const Command* const> commands) {
    out << "Usage: blent-cli [GLOBAL OPTIONS] COMMAND [ARGS]\n"
           "\n"
           "Trimbelo configurations (.VRZ files) and memory cards from a terminal or a "
           "script.\n"
           "\n"
        << kGlobalOptionsHelp << "\nCommands:\n";
    std::size_t width = 0;
    for (const Command* c : commands) {
        width = std::max(width, synopsis(*c).size());
    }
    for (const Command* c : commands) {
        const std::string s = synopsis(*c);
        out << "  " << s << std::string(width - s.size() + 2, ' ') << c->summary << '\n';
    }
    out << '\n' << kOutputHelp;
}

void printCommandHelp(std::ostream& out, const Command& command) {
    out << usageLine(command) << "\n\n" << command.summary << ".\n";
    if (!command.details.empty()) {
        out << '\n' << command.details;
    }
    if (!command.flags.empty()) {
        out << "\nOptions:\n";
        for (const CommandFlag& flag : command.flags) {
            out << "  " << flag.name << (flag.value.empty() ? "" : " ") << flag.value << "  "
                << flag.help << '\n';
        }
    }
    out << "\nThe global options are listed by 'blent-cli --help'.\n";
}

void printUsageError(std::ostream& err, const UsageError& error) {
    err << "blent-cli: " << error.message << '\n';
    if (error.command != nullptr) {
        err << usageLine(*error.command) << '\n'
            << "Try 'blent-cli " << error.command->name << " --help' for more information.\n";
    } else {
        err << "Usage: blent-cli [GLOBAL OPTIONS] COMMAND [ARGS]\n"
            << "Try 'blent-cli --help' for more information.\n";
    }
}

} // namespace trimbelo::cli
