#pragma once

#include "GlobalOptions.h"

#if TRIMBELO_HAVE_MIDI_PORTS
#include "MidiPorts.h"
#endif
#include "device/BoxAccess.h"
#include "device/BoxConnection.h"
#include "device/Clock.h"
#include "monitor/MonitoredTransport.h"
#include "monitor/TraceStream.h"

#include <iosfwd>
#include <memory>

namespace trimbelo::midi {
class VirtualTrimbelo;
} // namespace trimbelo::midi

namespace trimbelo::cli {

// Our client name on the MIDI system; the device lists leave its ports out.
inline constexpr const char* kMidiClientName = "blent-cli";

// The ports' options for the command line: our client name, --midi-api, the built-in
// virtual box's card in the user's data folder.
#if TRIMBELO_HAVE_MIDI_PORTS
midi::MidiPorts::Options midiPortOptions(const GlobalOptions& options);
#endif

// The connection to the box a card command talks to: the virtual box of --virtual-box,
// the devices of --in and --out (each one not given: the one Blent has stored), or the
// one box that answers (--find-box). It never changes what Blent has stored.
class BoxSession {
public:
    // Opens the devices; on failure prints why on err and gives nothing.
    static std::unique_ptr<BoxSession> open(const GlobalOptions& options, Prompter& prompter,
                                            std::ostream& err);
    ~BoxSession();
    BoxSession(const BoxSession&) = delete;
    BoxSession& operator=(const BoxSession&) = delete;

    BoxConnection& connection() { return *connection_; }
    // Holds the box for an operation: its lock, and the virtual box's card file kept.
    BoxAccess& access() { return *access_; }

    // Ends the session. What the card took was kept by the operation (access).
    void close();

private:
    BoxSession() = default;

    SteadyClock clock_;
#if TRIMBELO_HAVE_MIDI_PORTS
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<midi::MidiPorts> ports_;
#endif
    std::unique_ptr<midi::VirtualTrimbelo> virtualBox_;
    std::unique_ptr<BoxAccess> access_;
    std::unique_ptr<TraceStream> trace_; // --trace
    std::unique_ptr<MonitoredTransport> tracedTransport_;
    std::unique_ptr<BoxConnection> connection_; // last: goes first
};

} // namespace trimbelo::cli
