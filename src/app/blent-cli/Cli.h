#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace trimbelo::cli {

// The whole tool on given streams: parses args (without the program name), runs the
// command and gives the exit status. interactive: standard input is a terminal, so that
// confirmations can be asked.
int runCli(std::span<const std::string> args, std::istream& in, std::ostream& out,
           std::ostream& err, bool interactive);

} // namespace trimbelo::cli
