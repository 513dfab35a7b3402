#include "Link.h"

#include "MidiInputPort.h"
#include "MidiMessages.h"
#include "MidiOutputPort.h"
#include "TestReply.h"

#include <utility>

namespace trimbelo::link {

Link::Link(Options options) : options_(std::move(options)) {}

Link::~Link() {
    watcher_.reset();
    dropDeadPorts();
    // The input first: after it no callback runs, so the output can go safely.
    closeInput();
    closeOutput();
    closeComms();
}

bool Link::systemAnswers() const {
    // Asking a JACK server that is not there only prints RtMidi's complaints; one on its
    // way out may still answer, so the watcher's word comes first.
    return systemPresent_.load() &&
           (options_.api != midi::MidiApi::Jack || midi::jackServerRunning());
}

void Link::watchPorts(std::function<void()> changed) {
    watcher_.reset();
    if (!changed) {
        return;
    }
    watcher_ = midi::PortWatcher::create(
        options_.api, [this, changed = std::move(changed)](const midi::PortSnapshot& s) {
            if (s.systemChanged) {
                systemChanged_ = true;
            }
            systemPresent_ = s.systemPresent;
            changed();
        });
}

bool Link::dropDeadPorts() {
    if (!systemChanged_.exchange(false)) {
        return false;
    }
    // Closing a port whose client died with the server makes libjack touch what it has
    // already freed; they are left as they are, a few hundred bytes each time.
    static_cast<void>(input_.release());
    static_cast<void>(comms_.release());
    const std::lock_guard lock(outputMutex_);
    static_cast<void>(output_.release());
    return true;
}

std::vector<std::string> Link::inputNames() {
    if (!systemAnswers()) {
        return {};
    }
    midi::MidiInputPort lister(options_.api, options_.clientName);
    return lister.portNames();
}

std::vector<std::string> Link::outputNames() {
    if (!systemAnswers()) {
        return {};
    }
    midi::MidiOutputPort lister(options_.api, options_.clientName);
    return lister.portNames();
}

void Link::setStatusReplyHandler(StatusReplyHandler handler) {
    statusReply_ = std::move(handler);
}

void Link::receive(std::span<const std::uint8_t> message) {
    if (!linkOn_.load() || message.empty()) {
        return;
    }
    if (options_.testMode && statusReply_) {
        if (const auto status = testReply(message)) {
            statusReply_(*status);
        }
    }
    const std::lock_guard lock(outputMutex_);
    if (output_) {
        // As it arrived: the link does not judge what a message is. Failures are silent:
        // the link simply carries nothing.
        output_->sendAsIs(message);
    }
}

bool Link::openInput(const std::string& name) {
    closeInput();
    auto port = std::make_unique<midi::MidiInputPort>(options_.api, options_.clientName);
    // Nothing filtered: the link passes System Exclusive, clock and active sensing alike.
    const bool opened = port->open(
        name, [this](std::span<const std::uint8_t> message) { receive(message); },
        midi::IgnoreTypes{.sysEx = false, .timing = false, .sensing = false}, "in");
    input_ = std::move(port);
    return opened;
}

void Link::closeInput() {
    // Destroying the port ends its client, and with it every callback into receive().
    input_.reset();
}

std::unique_ptr<midi::MidiOutputPort> Link::makeOutput(const std::string& name,
                                                       const std::string& ownPortName) {
    auto port = std::make_unique<midi::MidiOutputPort>(options_.api, options_.clientName);
    port->open(name, ownPortName);
    return port;
}

bool Link::openOutput(const std::string& name) {
    closeOutput();
    std::unique_ptr<midi::MidiOutputPort> port = makeOutput(name, "out");
    const bool opened = port->isOpen();
    const std::lock_guard lock(outputMutex_);
    output_ = std::move(port);
    return opened;
}

void Link::closeOutput() {
    std::unique_ptr<midi::MidiOutputPort> old;
    {
        const std::lock_guard lock(outputMutex_);
        old = std::move(output_);
    }
    // Closed outside the lock, after a reset: a note the link let through and whose note
    // off will now go elsewhere must not hang on the synthesiser left behind.
    if (old && old->isOpen()) {
        old->send(midi::deviceResetMessages());
    }
    old.reset();
}

bool Link::openComms(const std::string& name) {
    closeComms();
    comms_ = makeOutput(name, "comms");
    return comms_->isOpen();
}

void Link::closeComms() {
    comms_.reset();
}

LinkSendResult Link::sendStatusRequest() {
    if (!comms_) {
        return LinkSendResult::OutputNotOpen;
    }
    return linkSendResult(comms_->send(encodeStatusRequest()));
}

bool Link::inputOpen() const {
    return input_ && input_->isOpen();
}

bool Link::outputOpen() const {
    const std::lock_guard lock(outputMutex_);
    return output_ && output_->isOpen();
}

bool Link::commsOpen() const {
    return comms_ && comms_->isOpen();
}

LinkSendResult linkSendResult(Result result) {
    switch (result) {
    case Result::Success:
        return LinkSendResult::Success;
    case Result::SendDeviceNotOpen:
        return LinkSendResult::OutputNotOpen;
    case Result::SendNoData:
        return LinkSendResult::NoData;
    case Result::SendZeroLength:
        return LinkSendResult::ZeroLength;
    case Result::SendHeaderRefused:
        return LinkSendResult::HeaderRefused;
    default:
        return LinkSendResult::MessageRefused;
    }
}

} // namespace trimbelo::link
