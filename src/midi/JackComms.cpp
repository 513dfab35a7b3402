#include "JackComms.h"

#include "MidiApi.h"
#include "MidiMessages.h"
#include "MidiPortNames.h"

#include <algorithm>

namespace trimbelo::midi {

namespace {
constexpr JackMidiClient::Port kIn = 0;
constexpr JackMidiClient::Port kOut = 1;

// The awaited reply packed into the staged message's key, and the check the process
// callback makes with it: it only reads the message.
std::uint64_t keyOf(ExpectedReply after) {
    return (static_cast<std::uint64_t>(after.length) << 8) | after.command;
}

bool releases(std::span<const std::uint8_t> message, std::uint64_t key) {
    const ExpectedReply after{static_cast<std::uint8_t>(key & 0xFF),
                              static_cast<std::size_t>(key >> 8)};
    return !message.empty() && message.front() == kSysExStart && checkReply(message, after).ok();
}
} // namespace

JackComms::JackComms(const std::string& clientName, CommsReceiver receiver)
    : clientName_(clientName) {
    auto client = JackMidiClient::open(clientName, &error_);
    // This open is the probe as well: nothing else need ask the server again.
    noteJackServerAnswer(client != nullptr);
    client_ = std::move(client);
    receiver_ = std::move(receiver);
}

bool JackComms::started() {
    // The ports are made at the first open: listing needs none of them.
    if (client_ && !portsMade_) {
        portsMade_ = true;
        bool made = client_->addInput("comms in", std::move(receiver_)) == kIn &&
                    client_->addOutput("comms out") == kOut;
        if (made) {
            made = client_->start();
        }
        if (!made) {
            error_ = "the JACK ports could not be made";
            client_.reset();
        }
    }
    return client_ != nullptr;
}

JackComms::~JackComms() = default;

std::vector<std::string> JackComms::portNames(bool forInput) const {
    if (!client_) {
        return {};
    }
    std::vector<std::string> names = client_->otherPorts(forInput);
    std::erase_if(names, [this](const std::string& n) { return isOwnPort(n, clientName_); });
    return names;
}

bool JackComms::hasPort(bool forInput, const std::string& fullName) const {
    return client_ && !isOwnPort(fullName, clientName_) && client_->isOtherPort(forInput, fullName);
}

bool JackComms::open(bool input, const std::string& deviceName) {
    // Runs before any check, so a failed open leaves this direction closed, not on its former
    // port.
    close(input);
    if (!started()) {
        return false;
    }
    std::string port = deviceName;
    // An exact name skips the full listing; otherwise the first port that sameDevice() accepts is
    // taken.
    if (!hasPort(input, deviceName)) {
        const std::vector<std::string> names = portNames(input);
        const auto at = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
            return sameDevice(n, deviceName);
        });
        if (at == names.end()) {
            error_ = "no MIDI port named " + deviceName;
            return false;
        }
        port = *at;
    }
    if (!client_->connect(input ? kIn : kOut, port)) {
        error_ = "the MIDI port " + port + " could not be connected";
        return false;
    }
    connected_[input ? 0 : 1] = port;
    return true;
}

void JackComms::close(bool input) {
    std::string& connected = connected_[input ? 0 : 1];
    if (client_ && !connected.empty()) {
        if (!input) {
            // Can block for up to two seconds if the server stops cycling.
            client_->drain(kOut); // what was sent leaves first
        }
        client_->disconnect(input ? kIn : kOut);
    }
    connected.clear();
}

Result JackComms::send(std::span<const std::uint8_t> bytes) {
    if (!client_ || !isOpen(false)) {
        return Result::SendDeviceNotOpen;
    }
    // A default-constructed span is both null and empty, and reports SendNoData.
    if (bytes.data() == nullptr) {
        return Result::SendNoData;
    }
    if (bytes.empty()) {
        return Result::SendZeroLength;
    }
    bool sent = true;
    for (const auto& message : splitMidiMessages(bytes)) {
        // The call stands left of && so that a refusal doesn't stop the rest: if the second of
        // three is refused, the third is still queued and the result is SendMessageRefused.
        sent = client_->send(kOut, message) && sent;
    }
    return sent ? Result::Success : Result::SendMessageRefused;
}

} // namespace trimbelo::midi

namespace trimbelo::midi {

bool JackComms::stage(std::span<const std::uint8_t> request, ExpectedReply after) {
    if (!client_ || !isOpen(true) || !isOpen(false) || request.empty() ||
        request.front() != kSysExStart || splitMidiMessages(request).size() != 1) {
        return false;
    }
    return client_->stage(kIn, kOut, request, &releases, keyOf(after));
}

bool JackComms::withdrawStaged() {
    return client_ && client_->withdrawStaged();
}

} // namespace trimbelo::midi
