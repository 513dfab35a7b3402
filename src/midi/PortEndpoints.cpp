#include "PortEndpoints.h"

#include "MidiMessages.h"

namespace trimbelo::midi {

namespace {
constexpr char kCommsInPort[] = "comms in";
constexpr char kCommsOutPort[] = "comms out";
constexpr char kAuditionPort[] = "audition";
} // namespace

PortCommsInput::PortCommsInput(MidiApi api, const std::string& clientName, CommsReceiver receiver,
                               std::shared_ptr<JackComms> jack)
    : jack_(std::move(jack)), receiver_(std::move(receiver)) {
    // Exactly one of jack_ and port_ is set from here on, and the other methods rely on it without
    // testing port_. The member is tested because the parameter has been moved from.
    if (!jack_) {
        port_ = std::make_unique<MidiInputPort>(api, clientName);
    }
}

std::vector<std::string> PortCommsInput::portNames() {
    // In calls to JackComms, true means the input side and false the output side.
    return jack_ ? jack_->portNames(true) : port_->portNames();
}

bool PortCommsInput::hasPort(const std::string& fullName) const {
    return jack_ && jack_->hasPort(true, fullName);
}

bool PortCommsInput::open(const std::string& deviceName) {
    if (jack_) {
        return jack_->open(true, deviceName);
    }
    // The flags say what to ignore, so sysEx = false lets System Exclusive through. The receiver
    // is passed at each open; JackComms was given its own when made.
    return port_->open(deviceName, receiver_,
                       IgnoreTypes{.sysEx = false, .timing = true, .sensing = true}, kCommsInPort);
}

void PortCommsInput::close() {
    if (jack_) {
        jack_->close(true);
    } else {
        port_->close();
    }
}

bool PortCommsInput::isOpen() const {
    return jack_ ? jack_->isOpen(true) : port_->isOpen();
}

std::string PortCommsInput::lastError() const {
    return jack_ ? jack_->lastError() : port_->lastError();
}

PortCommsOutput::PortCommsOutput(MidiApi api, const std::string& clientName,
                                 std::shared_ptr<JackComms> jack)
    : jack_(std::move(jack)) {
    if (!jack_) {
        port_ = std::make_unique<MidiOutputPort>(api, clientName);
    }
}

std::vector<std::string> PortCommsOutput::portNames() {
    return jack_ ? jack_->portNames(false) : port_->portNames();
}

bool PortCommsOutput::hasPort(const std::string& fullName) const {
    return jack_ && jack_->hasPort(false, fullName);
}

bool PortCommsOutput::open(const std::string& deviceName) {
    return jack_ ? jack_->open(false, deviceName) : port_->open(deviceName, kCommsOutPort);
}

void PortCommsOutput::close() {
    if (jack_) {
        jack_->close(false);
    } else {
        port_->close();
    }
}

bool PortCommsOutput::isOpen() const {
    return jack_ ? jack_->isOpen(false) : port_->isOpen();
}

Result PortCommsOutput::send(std::span<const std::uint8_t> bytes) {
    return jack_ ? jack_->send(bytes) : port_->send(bytes);
}

bool PortCommsOutput::stage(std::span<const std::uint8_t> request, ExpectedReply after) {
    return jack_ && jack_->stage(request, after);
}

bool PortCommsOutput::withdrawStaged() {
    return jack_ && jack_->withdrawStaged();
}

std::string PortCommsOutput::lastError() const {
    return jack_ ? jack_->lastError() : port_->lastError();
}

PortAudition::PortAudition(MidiApi api, std::string clientName)
    : api_(api), clientName_(std::move(clientName)) {}

bool PortAudition::open(const std::string& deviceName) {
    // Resets and closes the previous device even when the new name turns out to be empty.
    close();
    if (deviceName.empty()) {
        return false; // no port of that number
    }
    if (!port_) {
        port_ = std::make_unique<MidiOutputPort>(api_, clientName_);
    }
    return port_->open(deviceName, kAuditionPort);
}

void PortAudition::close() {
    if (port_ && port_->isOpen()) {
        // Sent while the port is still open, as nothing could reach the device afterwards. A port
        // that is not open is skipped, so closing twice is harmless.
        port_->send(deviceResetMessages());
        port_->close();
    }
}

Result PortAudition::send(std::span<const std::uint8_t> bytes) {
    // port_ is null until the first open with a name.
    return port_ ? port_->send(bytes) : Result::SendDeviceNotOpen;
}

std::string PortAudition::lastError() const {
    return port_ ? port_->lastError() : std::string();
}

} // namespace trimbelo::midi
