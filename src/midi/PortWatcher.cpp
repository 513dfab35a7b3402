/*
 * Matches port names through sameDevice rather than by equal text, so an empty snapshot holds
 * nothing, and picks the watcher's factory: JACK when asked for, ALSA for any other value.
 */
#include "PortWatcher.h"

#include "MidiPortNames.h"

#include <algorithm>

namespace trimbelo::midi {

bool PortSnapshot::holds(const std::string& name) const {
    return std::any_of(ports.begin(), ports.end(),
                       [&](const std::string& port) { return sameDevice(port, name); });
}

std::unique_ptr<PortWatcher> PortWatcher::create(MidiApi api, Listener listener) {
    return api == MidiApi::Jack ? makeJackPortWatcher(std::move(listener))
                                : makeAlsaPortWatcher(std::move(listener));
}

} // namespace trimbelo::midi
