#pragma once

#include "MidiApi.h"
#include "MidiInputPort.h"
#include "MidiOutputPort.h"

#include "device/BoxFinder.h"

#include <memory>
#include <string>
#include <vector>

namespace trimbelo::midi {

// The search for the box on the MIDI system's ports: every input of another program
// listened to at once, the outputs asked one at a time. Our own ports (clientName) are
// never candidates, and the built-in devices are not ports.
class BoxFinderPorts : public FinderPorts {
public:
    BoxFinderPorts(MidiApi api, std::string clientName);
    ~BoxFinderPorts() override;

    std::vector<std::string> inputs() override;
    std::vector<std::string> outputs() override;
    void listen(Receiver receiver) override;
    void stopListening() override;
    Result send(std::size_t output, std::span<const std::uint8_t> message) override;

private:
    MidiApi api_;
    std::string clientName_;
    std::vector<std::string> inputNames_;
    std::vector<std::string> outputNames_;
    std::vector<std::unique_ptr<MidiInputPort>> listening_;
    std::unique_ptr<MidiOutputPort> output_;
    std::size_t outputIndex_ = 0;
};

} // namespace trimbelo::midi
