#include "ShortCycles.h"

#include "JackCalls.h"
#include "MidiApi.h"

#include <unistd.h>

#if defined(TRIMBELO_HAVE_JACK)
#include <jack/jack.h>
#endif

namespace trimbelo::midi {

#if defined(TRIMBELO_HAVE_JACK)

ShortCycles::ShortCycles(const std::string& clientName) {
    if (!jackIsPipeWire()) {
        return;
    }
    // A forced quantum of its own, not the comms client's: setting that back to none
    // leaves the graph at the short cycle for as long as the client lives.
    auto* client = static_cast<jack_client_t*>(openJackClient(
        clientName + "-cycles-" + std::to_string(::getpid()), ClientNaming::OfProcess, nullptr));
    if (client == nullptr) {
        return;
    }
    const bool active =
        jack_get_buffer_size(client) > kTransferCycleFrames && jack_activate(client) == 0;
    if (active && jack_set_buffer_size(client, kTransferCycleFrames) == 0) {
        client_ = client;
        return;
    }
    closeJackClient(client, active);
}

ShortCycles::~ShortCycles() {
    if (client_ != nullptr) {
        closeJackClient(client_, true);
    }
}

#else

ShortCycles::ShortCycles(const std::string&) {}

ShortCycles::~ShortCycles() = default;

#endif

} // namespace trimbelo::midi
