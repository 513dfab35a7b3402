#include "Cli.h"
#include "PipeWireProps.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    trimbelo::midi::addPipeWireProps(trimbelo::midi::kFollowTheQuantum);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const trimbelo::cli::Terminals terminals{isatty(STDIN_FILENO) == 1, isatty(STDERR_FILENO) == 1};
    return trimbelo::cli::runCli(args, std::cin, std::cout, std::cerr, terminals);
}
