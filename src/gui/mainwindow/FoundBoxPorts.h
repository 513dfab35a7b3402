#pragma once

#include "device/BoxFinder.h"

#include <string>

namespace trimbelo::midi {
class MidiPorts;
}

namespace trimbelo::gui {

// What Setup, Find Trimbelo needs of the MIDI ports: the search, and making a box found
// (or the virtual box) the communications input and output. MidiFoundBoxPorts is the real
// one; tests answer from fakes.
class FoundBoxPorts {
public:
    virtual ~FoundBoxPorts() = default;
    // Runs on a worker thread.
    virtual FindResult search(const FindProgress& progress) = 0;
    // Each choice is stored by name as a Setup menu choice is; false when a device did not
    // open (its message has been shown).
    virtual bool useBox(const FoundBox& box) = 0;
    virtual bool useVirtualBox() = 0;
};

class MidiFoundBoxPorts : public FoundBoxPorts {
public:
    // clientName: the program's own, whose ports are never asked.
    MidiFoundBoxPorts(midi::MidiPorts& ports, std::string clientName);

    FindResult search(const FindProgress& progress) override;
    bool useBox(const FoundBox& box) override;
    bool useVirtualBox() override;

private:
    midi::MidiPorts& ports_;
    std::string clientName_;
};

} // namespace trimbelo::gui
