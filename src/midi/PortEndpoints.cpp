#include "PortEndpoints.h"

#include "MidiMessages.h"

namespace trimbelo::midi {

namespace {
constexpr char kCommsInPort[] = "comms in";
constexpr char kCommsOutPort[] = "comms out";
constexpr char kAuditionPort[] = "audition";
} // namespace

PortCommsInput::PortCommsInput(MidiApi api, const std::string& clientName, CommsReceiver receiver)
    : port_(api, clientName), receiver_(std::move(receiver)) {}

bool PortCommsInput::open(const std::string& deviceName) {
    return port_.open(deviceName, receiver_,
                      IgnoreTypes{.sysEx = false, .timing = true, .sensing = true}, kCommsInPort);
}

PortCommsOutput::PortCommsOutput(MidiApi api, const std::string& clientName)
    : port_(api, clientName) {}

bool PortCommsOutput::open(const std::string& deviceName) {
    return port_.open(deviceName, kCommsOutPort);
}

PortAudition::PortAudition(MidiApi api, std::string clientName)
    : api_(api), clientName_(std::move(clientName)) {}

bool PortAudition::open(const std::string& deviceName) {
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
        port_->send(deviceResetMessages());
        port_->close();
    }
}

Result PortAudition::send(std::span<const std::uint8_t> bytes) {
    return port_ ? port_->send(bytes) : Result::SendDeviceNotOpen;
}

std::string PortAudition::lastError() const {
    return port_ ? port_->lastError() : std::string();
}

} // namespace trimbelo::midi
