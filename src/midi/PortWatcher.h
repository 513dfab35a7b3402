#pragma once

#include "MidiApi.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace trimbelo::midi {

// What the MIDI system holds after a change: whether it answers at all, whether it has
// come or gone since the last report, and the names of every port in it, named as the
// ports list them.
struct PortSnapshot {
    bool systemPresent = false;
    bool systemChanged = false;
    std::vector<std::string> ports;

    // Whether a port of this name is there (ALSA's numbers left out).
    bool holds(const std::string& name) const;
};

// Watches the MIDI system's ports and reports every change to the listener, on a thread
// of its own: a few changes close together come as one report. The first report comes
// once the watching has begun. On JACK it is one client
// of its own that also notices the server going away and looks for it again until it
// is back; on ALSA the sequencer's announce port. The listener is not called once the
// watcher is destroyed.
class PortWatcher {
public:
    using Listener = std::function<void(const PortSnapshot& snapshot)>;

    virtual ~PortWatcher() = default;

    // Null when the MIDI system cannot be watched at all (not built in, no ALSA sequencer).
    static std::unique_ptr<PortWatcher> create(MidiApi api, Listener listener);
};

std::unique_ptr<PortWatcher> makeJackPortWatcher(PortWatcher::Listener listener);
std::unique_ptr<PortWatcher> makeAlsaPortWatcher(PortWatcher::Listener listener);

} // namespace trimbelo::midi
