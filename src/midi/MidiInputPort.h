#pragma once

#include "MidiPort.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>

class RtMidiIn;

namespace trimbelo::midi {

// Which kinds of message an input leaves out; everything else reaches the receiver.
struct IgnoreTypes {
    bool sysEx = false;
    bool timing = false;  // MIDI clock and time code
    bool sensing = false; // active sensing
};

// An input port that hands every message it receives, whole, to a receiver on the MIDI
// system's own thread.
class MidiInputPort : public MidiPort {
public:
    using Receiver = std::function<void(std::span<const std::uint8_t> message)>;

    MidiInputPort(MidiApi api, const std::string& clientName);
    ~MidiInputPort() override;

    // Connects to the index-th (or the named) port of portNames(). The receiver is called
    // from the moment the port opens until close() returns.
    bool open(std::size_t index, Receiver receiver, IgnoreTypes ignore = {},
              const std::string& ownPortName = "in");
    bool open(const std::string& name, Receiver receiver, IgnoreTypes ignore = {},
              const std::string& ownPortName = "in");
    // A port of our own, named portName, that other programs send to.
    bool openVirtual(const std::string& portName, Receiver receiver, IgnoreTypes ignore = {});

    void close() override;

private:
    static void onMessage(double timeStamp, std::vector<unsigned char>* message, void* self);
    void prepare(Receiver receiver, IgnoreTypes ignore);

    std::unique_ptr<RtMidiIn> in_;
    // Taken by the MIDI system's thread for each message, and here only to replace the
    // receiver, never while a port opens or closes.
    std::mutex receiverMutex_;
    Receiver receiver_;
    bool callbackSet_ = false;
};

} // namespace trimbelo::midi
