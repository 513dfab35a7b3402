#pragma once

#include "device/Protocol.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trimbelo::link {

// What the link's own sends answer (never shown to the user).
enum class LinkSendResult : std::uint32_t {
    Success = 0,
    OutputNotOpen = 0xC0000081,
    NoData = 0xC0000082,
    ZeroLength = 0xC0000083,
    HeaderRefused = 0xC0000084,
    MessageRefused = 0xC0000085,
};

// The devices the window drives: the MIDI system's ports of each direction, the link
// between one input and one output, and the comms output of the test facility. The
// window calls everything here from the GUI thread; only the status reply handler runs
// on the MIDI input thread.
class LinkDevices {
public:
    using StatusReplyHandler = std::function<void(const StatusRecord& status)>;

    virtual ~LinkDevices() = default;

    // The real ports, in the MIDI system's order; the link's own ports never appear.
    virtual std::vector<std::string> inputNames() = 0;
    virtual std::vector<std::string> outputNames() = 0;

    // Open failures are silent; a device that did not open simply carries nothing. Closing
    // the output resets it first (sustain and all notes off on every channel).
    virtual bool openInput(const std::string& name) = 0;
    virtual void closeInput() = 0;
    virtual bool openOutput(const std::string& name) = 0;
    virtual void closeOutput() = 0;
    virtual bool openComms(const std::string& name) = 0;
    virtual void closeComms() = 0;

    virtual void setLinkOn(bool on) = 0;
    virtual bool linkOn() const = 0;

    // The status request on the comms output; nothing waits for the reply.
    virtual LinkSendResult sendStatusRequest() = 0;

    // Called on the MIDI input thread for a status reply that passes while the link is on
    // in test mode. Set before the input opens.
    virtual void setStatusReplyHandler(StatusReplyHandler handler) = 0;

    // Watching the MIDI system: changed is called on the watcher's thread after every
    // change of its ports; an empty one stops the watching.
    virtual void watchPorts(std::function<void()> changed) { (void)changed; }
    // When the MIDI system went or came back since the last call, the open devices'
    // clients went with it: they are let go (true) and must be opened again.
    virtual bool dropDeadPorts() { return false; }
};

} // namespace trimbelo::link
