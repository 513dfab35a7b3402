#pragma once

#include "JackMidiClient.h"

#include <memory>
#include <string>

namespace trimbelo::integration {

// While a sim is down: a client that takes the name JACK2 gave the sim's second client
// ("NAME-01") and, on PipeWire, the node id that client had. The sim started again then
// has another number on both, as a box does when its system numbers it anew (PipeWire
// gives a new node id at every start of a busy graph).
inline std::unique_ptr<midi::JackMidiClient> takeSimsNumber(const std::string& simName) {
    return midi::JackMidiClient::open(simName + "-01", nullptr);
}

} // namespace trimbelo::integration
