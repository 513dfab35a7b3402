#pragma once

#include "MidiApi.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class RtMidi;

namespace trimbelo::midi {

// What an input port and an output port share: the list of the other programs' ports of
// its direction, opening one of them (or a virtual port of our own), the errors of the
// MIDI system. RtMidi's errors never throw out of here and never reach stderr; the last
// one is kept for a message. When the MIDI system is missing the port lists nothing and
// opens nothing.
class MidiPort {
public:
    virtual ~MidiPort();
    MidiPort(const MidiPort&) = delete;
    MidiPort& operator=(const MidiPort&) = delete;

    MidiApi api() const { return api_; }
    const std::string& clientName() const { return clientName_; }
    // Whether the MIDI system answered when the port was made.
    bool available() const { return rt_ != nullptr; }

    // The ports that this one can connect to, in the MIDI system's order, our own left out.
    std::vector<std::string> portNames();
    // Index in portNames() of the port named name: the exact name first, then the same
    // name with other ALSA client:port numbers.
    std::optional<std::size_t> findPort(const std::string& name);

    bool isOpen() const;
    // The name of the port connected to, or the virtual port's own name; "" when closed.
    const std::string& connectedName() const { return connectedName_; }
    virtual void close();

    // The last error the MIDI system reported ("" when none).
    std::string lastError() const;

protected:
    MidiPort(MidiApi api, std::string clientName);

    // Whether the MIDI system can be asked for a client at all (no ALSA sequencer, no JACK
    // server: no).
    bool systemPresent();
    // Takes the derived port's RtMidi object, which the derived port owns (RtMidi's own
    // destructor is not public) and keeps until its own destructor has closed it.
    void adopt(RtMidi* rt);
    // Closes the connection (the derived port's close() adds its own steps).
    void disconnect();
    bool openListed(std::size_t index, const std::string& ownPortName);
    bool openNamed(const std::string& name, const std::string& ownPortName);
    bool openVirtualPort(const std::string& portName);

    // Counts every error reported since the port was made; a send compares it.
    unsigned errorCount() const { return errorCount_.load(); }
    void recordError(const std::string& text);

    RtMidi* rt() const { return rt_; }

private:
    static void onError(int type, const std::string& text, void* self);
    // RtMidi's own numbers of the listed ports, our own left out.
    std::vector<unsigned> listedPortNumbers(std::vector<std::string>* names);

    MidiApi api_;
    std::string clientName_;
    RtMidi* rt_ = nullptr;
    std::string connectedName_;
    mutable std::mutex errorMutex_;
    std::string lastError_;
    std::atomic<unsigned> errorCount_{0};
};

} // namespace trimbelo::midi
