#pragma once

#include "Command.h"
#include "GlobalOptions.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace trimbelo::cli {

struct ParsedCommandLine {
    GlobalOptions options;
    const Command* command = nullptr; // none: the tool's own help
    bool help = false;                // --help: of the command, or of the tool
    bool version = false;             // --version
    std::vector<std::string> arguments;
    std::vector<std::string> flags;
};

struct UsageError {
    std::string message;
    const Command* command = nullptr; // the command the usage line is for, when known
};

struct ParseResult {
    ParsedCommandLine parsed;
    std::optional<UsageError> error;
};

// Global options may come before the command and after it; the command's own flags only
// after it. "--" ends the options; "-" is an argument (standard input). "--opt=VALUE" and
// "--opt VALUE" are the same.
ParseResult parseCommandLine(std::span<const std::string> args,
                             std::span<const Command* const> commands);

} // namespace trimbelo::cli
