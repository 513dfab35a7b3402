// trimbelo-sim: a virtual Trimbelo on virtual MIDI ports, until SIGINT or SIGTERM.

#include "PipeWireProps.h"
#include "SimOptions.h"
#include "Simulator.h"
#include "common/ProgramInfo.h"

#include <csignal>
#include <iostream>

#include <pthread.h>

int main(int argc, char** argv) {
    using namespace trimbelo;
    midi::addPipeWireProps(midi::kFollowTheQuantum);
    const sim::ParsedOptions parsed =
        sim::parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "trimbelo-sim: " << parsed.error << "\n\n" << sim::simUsage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << sim::simUsage();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << versionText("trimbelo-sim");
        return 0;
    }

    // Blocked before any thread starts, so that every thread of the MIDI system inherits
    // the mask and the signals wait for sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    auto started = sim::Simulator::start(parsed.options, std::cout);
    if (auto* why = std::get_if<std::string>(&started)) {
        std::cerr << "trimbelo-sim: " << *why << "\n";
        return 1;
    }
    const auto& simulator = std::get<std::unique_ptr<sim::Simulator>>(started);
    std::cout << "trimbelo-sim: \"" << parsed.options.portName << "\" ready on "
              << midi::apiName(simulator->api()) << ", card of " << simulator->cardSize() * 8 / 1024
              << " Kbit" << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
}
