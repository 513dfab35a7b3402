#pragma once

#include "MidiApi.h"

#include "device/VirtualBox.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trimbelo::sim {

enum class CardState { None, Reading, Ready, NotFormatted, Unreadable };

// Everything the command line of trimbelo-sim sets.
struct SimOptions {
    std::optional<midi::MidiApi> api; // else ALSA when it is there, else JACK
    std::string portName = "Trimbelo";
    std::string cardFile;                // "" keeps the card in memory only
    std::optional<std::size_t> cardSize; // bytes, for a new card
    CardState cardState = CardState::Ready;
    std::uint8_t firmwareMajor = 2;
    std::uint8_t firmwareMinor = 1;
    bool writeProtect = false;
    bool copyProtect = false;
    VirtualBoxFaults faults;
    bool verbose = false;
    bool help = false;
    bool version = false;
};

// Reads the arguments (without the program name); the message on a bad one.
struct ParsedOptions {
    SimOptions options;
    std::string error;
};
ParsedOptions parseSimOptions(const std::vector<std::string>& args);

const char* simUsage();

} // namespace trimbelo::sim
