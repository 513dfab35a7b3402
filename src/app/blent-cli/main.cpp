#include "Cli.h"
#if TRIMBELO_HAVE_MIDI_PORTS
#include "PipeWireProps.h"
#endif

#include "system/System.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
#if TRIMBELO_HAVE_MIDI_PORTS
    trimbelo::midi::addPipeWireProps(trimbelo::midi::kFollowTheQuantum);
#endif
    using trimbelo::StandardStream;
    trimbelo::useBinaryStandardStreams();
    const std::vector<std::string> args = trimbelo::commandLineArguments(argc, argv);
    const trimbelo::cli::Terminals terminals{trimbelo::isTerminal(StandardStream::Input),
                                             trimbelo::isTerminal(StandardStream::Error)};
    return trimbelo::cli::runCli(args, std::cin, std::cout, std::cerr, terminals);
}
