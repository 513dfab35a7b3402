#include "Link.h"

#include "JackMidiClient.h"
#include "MidiInputPort.h"
#include "MidiMessages.h"
#include "MidiOutputPort.h"
#include "MidiPortNames.h"
#include "TestReply.h"

#include <algorithm>
#include <utility>

namespace trimbelo::link {

namespace {
// The JACK client's ports, in the order they are made.
constexpr midi::JackMidiClient::Port kJackIn = 0;
constexpr midi::JackMidiClient::Port kJackOut = 1;
constexpr midi::JackMidiClient::Port kJackComms = 2;

bool sendEach(midi::JackMidiClient& client, midi::JackMidiClient::Port port,
              std::span<const std::uint8_t> bytes) {
    bool sent = true;
    for (const auto& message : midi::splitMidiMessages(bytes)) {
        sent = client.send(port, message) && sent;
    }
    return sent;
}
} // namespace

Link::Link(Options options) : options_(std::move(options)) {}

Link::~Link() {
    watcher_.reset();
    dropDeadPorts();
    // The input first: after it no callback runs, so the output can go safely.
    closeInput();
    closeOutput();
    closeComms();
    jack_.reset();
}

void Link::setLinkOn(bool on) {
    linkOn_.store(on);
    if (jack_) {
        jack_->setForwarding(on && !jackOutput_.empty());
    }
}

midi::JackMidiClient* Link::jackClient() {
    // The link's own client is the probe as well: no client is opened only to ask whether
    // a server runs. A server known to be away is not asked again until the watcher says
    // it changed (the watcher's word comes first: one on its way out may still answer).
    if (!jack_ && systemPresent_.load() && midi::knownJackServerAnswer().value_or(true)) {
        auto client = midi::JackMidiClient::open(options_.clientName, nullptr);
        midi::noteJackServerAnswer(client != nullptr);
        if (client &&
            client->addInput("in", [this](std::span<const std::uint8_t> m) { observe(m); }) ==
                kJackIn &&
            client->addOutput("out") == kJackOut && client->addOutput("comms") == kJackComms) {
            // Nothing filtered: the link passes System Exclusive, clock and active sensing.
            client->forward(kJackIn, kJackOut);
            if (client->start()) {
                jack_ = std::move(client);
            }
        }
    }
    return jack_.get();
}

void Link::observe(std::span<const std::uint8_t> message) {
    if (!options_.testMode || !linkOn_.load()) {
        return;
    }
    const std::lock_guard lock(statusMutex_);
    if (statusReply_) {
        if (const auto status = testReply(message)) {
            statusReply_(*status);
        }
    }
}

std::vector<std::string> Link::ownLeftOut(std::vector<std::string> names) const {
    std::erase_if(names,
                  [this](const std::string& n) { return midi::isOwnPort(n, options_.clientName); });
    return names;
}

bool Link::systemAnswers() {
    // On JACK the link's client tells; elsewhere the watcher's word is enough.
    return systemPresent_.load() && (!onJack() || jackClient() != nullptr);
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
    // A JACK client whose server went is let be, and kept: should the server still run
    // after all (the watcher's own client dropped), its process thread still calls it.
    if (jack_) {
        jack_->abandon();
    }
    static_cast<void>(jack_.release());
    jackInput_.clear();
    jackOutput_.clear();
    jackComms_.clear();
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
    if (onJack()) {
        auto* client = jackClient();
        return client ? ownLeftOut(client->otherPorts(true)) : std::vector<std::string>{};
    }
    midi::MidiInputPort lister(options_.api, options_.clientName);
    return lister.portNames();
}

std::vector<std::string> Link::outputNames() {
    if (!systemAnswers()) {
        return {};
    }
    if (onJack()) {
        auto* client = jackClient();
        return client ? ownLeftOut(client->otherPorts(false)) : std::vector<std::string>{};
    }
    midi::MidiOutputPort lister(options_.api, options_.clientName);
    return lister.portNames();
}

void Link::setStatusReplyHandler(StatusReplyHandler handler) {
    const std::lock_guard lock(statusMutex_);
    statusReply_ = std::move(handler);
}

void Link::receive(std::span<const std::uint8_t> message) {
    if (!linkOn_.load() || message.empty()) {
        return;
    }
    observe(message);
    const std::lock_guard lock(outputMutex_);
    if (output_) {
        // As it arrived: the link does not judge what a message is. Failures are silent:
        // the link simply carries nothing.
        output_->sendAsIs(message);
    }
}

bool Link::openInput(const std::string& name) {
    closeInput();
    if (onJack()) {
        auto* client = jackClient();
        if (client == nullptr || midi::isOwnPort(name, options_.clientName) ||
            !client->connect(kJackIn, name)) {
            return false;
        }
        jackInput_ = name;
        return true;
    }
    auto port = std::make_unique<midi::MidiInputPort>(options_.api, options_.clientName);
    // Nothing filtered: the link passes System Exclusive, clock and active sensing alike.
    const bool opened = port->open(
        name, [this](std::span<const std::uint8_t> message) { receive(message); },
        midi::IgnoreTypes{.sysEx = false, .timing = false, .sensing = false}, "in");
    input_ = std::move(port);
    return opened;
}

void Link::closeInput() {
    if (jack_ && !jackInput_.empty()) {
        jack_->disconnect(kJackIn);
    }
    jackInput_.clear();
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
    if (onJack()) {
        auto* client = jackClient();
        if (client == nullptr || midi::isOwnPort(name, options_.clientName) ||
            !client->connect(kJackOut, name)) {
            return false;
        }
        jackOutput_ = name;
        client->setForwarding(linkOn_.load());
        return true;
    }
    std::unique_ptr<midi::MidiOutputPort> port = makeOutput(name, "out");
    const bool opened = port->isOpen();
    const std::lock_guard lock(outputMutex_);
    output_ = std::move(port);
    return opened;
}

void Link::closeOutput() {
    if (jack_ && !jackOutput_.empty()) {
        // Forwarding stops first; the reset then follows what was forwarded, and the
        // output lets go once it has left.
        jack_->setForwarding(false);
        sendEach(*jack_, kJackOut, midi::deviceResetMessages());
        jack_->drain(kJackOut);
        jack_->disconnect(kJackOut);
    }
    jackOutput_.clear();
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
    if (onJack()) {
        auto* client = jackClient();
        if (client == nullptr || midi::isOwnPort(name, options_.clientName) ||
            !client->connect(kJackComms, name)) {
            return false;
        }
        jackComms_ = name;
        return true;
    }
    comms_ = makeOutput(name, "comms");
    return comms_->isOpen();
}

void Link::closeComms() {
    if (jack_ && !jackComms_.empty()) {
        jack_->drain(kJackComms);
        jack_->disconnect(kJackComms);
    }
    jackComms_.clear();
    comms_.reset();
}

LinkSendResult Link::sendStatusRequest() {
    if (onJack()) {
        if (!jack_ || jackComms_.empty()) {
            return LinkSendResult::OutputNotOpen;
        }
        return sendEach(*jack_, kJackComms, encodeStatusRequest()) ? LinkSendResult::Success
                                                                   : LinkSendResult::MessageRefused;
    }
    if (!comms_) {
        return LinkSendResult::OutputNotOpen;
    }
    return linkSendResult(comms_->send(encodeStatusRequest()));
}

bool Link::inputOpen() const {
    if (!jackInput_.empty()) {
        return true;
    }
    return input_ && input_->isOpen();
}

bool Link::outputOpen() const {
    if (!jackOutput_.empty()) {
        return true;
    }
    const std::lock_guard lock(outputMutex_);
    return output_ && output_->isOpen();
}

bool Link::commsOpen() const {
    if (!jackComms_.empty()) {
        return true;
    }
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
