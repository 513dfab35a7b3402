#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace trimbelo::cli {

// Which of the standard streams are terminals.
struct Terminals {
    bool input = false; // confirmations can be asked
    bool error = false; // transfer progress is shown
};

// The whole tool on given streams: parses args (without the program name), runs the
// command and gives the exit status.
int runCli(std::span<const std::string> args, std::istream& in, std::ostream& out,
           std::ostream& err, Terminals terminals);

} // namespace trimbelo::cli
