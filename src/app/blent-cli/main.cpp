#include "Cli.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const bool interactive = isatty(STDIN_FILENO) == 1;
    return trimbelo::cli::runCli(args, std::cin, std::cout, std::cerr, interactive);
}
