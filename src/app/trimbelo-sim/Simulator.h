#pragma once

#include "SimOptions.h"

#include "JackMidiClient.h"
#include "MidiInputPort.h"
#include "MidiOutputPort.h"
#include "VirtualTrimbelo.h"

#include "device/CardLock.h"
#include "device/Clock.h"
#include "device/VirtualBox.h"
#include "monitor/TraceStream.h"

#include <memory>
#include <ostream>
#include <string>
#include <variant>

namespace trimbelo::sim {

// The virtual box behind a pair of virtual MIDI ports: what arrives on the input goes to
// the box, its replies go out on the output.
class Simulator {
public:
    static std::variant<std::unique_ptr<Simulator>, std::string> start(const SimOptions& options,
                                                                       std::ostream& log);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    midi::MidiApi api() const { return api_; }
    std::size_t cardSize() const;

private:
    Simulator(const SimOptions& options, std::ostream& log);
    std::string setUpCard();
    std::string openPorts();
    std::string openJackPorts();
    void monitor(VirtualBox::Direction direction, std::span<const std::uint8_t> message);

    const SimOptions options_;
    midi::MidiApi api_;

    // The box: one whose card lives in a file, or one with its card in memory. The file's
    // lock is held for the sim's life (it goes after the box's last save): one box serves
    // one card file, and a program's card operation on the file waits for no sim.
    CardLock cardLock_;
    std::unique_ptr<midi::VirtualTrimbelo> fileBox_;
    SteadyClock clock_;
    TraceStream trace_; // --verbose
    std::unique_ptr<VirtualBox> memoryBox_;
    VirtualBox* box_ = nullptr;

    // On JACK: libjack clients of our own, a reply going out at the start of the cycle
    // after the box made it; elsewhere RtMidi's ports.
    std::unique_ptr<midi::JackMidiClient> jackIn_;
    std::unique_ptr<midi::JackMidiClient> jackOut_;
    std::unique_ptr<midi::MidiInputPort> in_;
    std::unique_ptr<midi::MidiOutputPort> out_;
};

} // namespace trimbelo::sim
