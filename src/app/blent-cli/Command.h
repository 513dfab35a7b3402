#pragma once

#include "GlobalOptions.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trimbelo {
class Prompter;
}

namespace trimbelo::cli {

// Exit status of the tool: scripts rely on these three.
inline constexpr int kExitSuccess = 0; // also when a warning was shown
inline constexpr int kExitFailure = 1; // failure, declined confirmation, refused overwrite
inline constexpr int kExitUsage = 2;   // bad arguments

// An option of one command only ("--json" of show, "--midi OUT.mid" of perform).
struct CommandFlag {
    std::string_view name;
    std::string_view help;
    std::string_view value = {}; // what its value is called; none for a switch
};

// What a command gets to run with.
struct CommandContext {
    const GlobalOptions& options;
    std::vector<std::string> arguments; // the positional arguments, counted by the parser
    std::vector<std::string> flags;     // the command's own flags given; "--name=VALUE"
                                        // for one that takes a value
    Prompter& prompter;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool interactive = false;      // standard input is a terminal: questions can be asked
    bool errorsToTerminal = false; // standard error is a terminal: progress is shown

    bool hasFlag(std::string_view name) const;
    // The value of a flag that takes one (the last given), or nothing.
    std::optional<std::string> flagValue(std::string_view name) const;
};

// One command of the tool: its own file under commands/ defines it; Commands.cpp lists it.
struct Command {
    std::string_view name;
    std::string_view arguments; // as the usage line shows them: "FILE", "4|16|64", ""
    std::string_view summary;   // one line for the tool's help
    std::string_view details;   // the rest of the command's --help
    std::vector<CommandFlag> flags;
    int minArguments = 0;
    int maxArguments = 0;
    int (*run)(CommandContext& context) = nullptr;
    // Checks the arguments' values: the usage error, or nothing when they are good.
    std::optional<std::string> (*checkArguments)(const std::vector<std::string>&) = nullptr;
};

} // namespace trimbelo::cli
