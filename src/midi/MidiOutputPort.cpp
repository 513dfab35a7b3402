#include "MidiOutputPort.h"

#include "MidiMessages.h"

#include "JackClientLock.h"
#include "RtApi.h"

#include <optional>

namespace trimbelo::midi {

MidiOutputPort::MidiOutputPort(MidiApi api, const std::string& clientName)
    : MidiPort(api, clientName) {
    if (!systemPresent()) {
        return;
    }
    try {
        // RtMidi opens its client here, under the public name.
        std::optional<JackClientLock> lock;
        std::optional<JackClientLock> turn;
        if (api == MidiApi::Jack) {
            lock.emplace(clientName);
            turn.emplace(JackClientLock::ServerTurn{});
        }
        out_ = std::make_unique<RtMidiOut>(toRtApi(api), clientName);
        adopt(out_.get());
    } catch (const RtMidiError& e) {
        recordError(e.getMessage());
    }
}

MidiOutputPort::~MidiOutputPort() {
    MidiOutputPort::close();
    // and closes it here, in the server's turn.
    std::optional<JackClientLock> turn;
    if (api() == MidiApi::Jack) {
        turn.emplace(JackClientLock::ServerTurn{});
    }
    out_.reset();
}

bool MidiOutputPort::open(std::size_t index, const std::string& ownPortName) {
    return openListed(index, ownPortName);
}

bool MidiOutputPort::open(const std::string& name, const std::string& ownPortName) {
    return openNamed(name, ownPortName);
}

bool MidiOutputPort::openVirtual(const std::string& portName) {
    return openVirtualPort(portName);
}

Result MidiOutputPort::send(std::span<const std::uint8_t> bytes) {
    return sendEach(bytes, true);
}

Result MidiOutputPort::sendAsIs(std::span<const std::uint8_t> bytes) {
    return sendEach(bytes, false);
}

Result MidiOutputPort::sendEach(std::span<const std::uint8_t> bytes, bool split) {
    if (!isOpen() || !out_) {
        return Result::SendDeviceNotOpen;
    }
    // Tested before the length, because a default-made span is both null and empty and is to give
    // SendNoData.
    if (bytes.data() == nullptr) {
        return Result::SendNoData;
    }
    if (bytes.empty()) {
        return Result::SendZeroLength;
    }
    // RtMidi may report an error through the callback instead of throwing, so the count is
    // compared rather than exceptions alone. Of three messages with the second refused, the third
    // is still sent and the result is SendMessageRefused.
    const unsigned errorsBefore = errorCount();
    const auto sendOne = [this](std::span<const std::uint8_t> message) {
        try {
            out_->sendMessage(message.data(), message.size());
        } catch (const RtMidiError& e) {
            recordError(e.getMessage());
        }
    };
    if (split) {
        for (const auto& message : splitMidiMessages(bytes)) {
            sendOne(message);
        }
    } else {
        sendOne(bytes);
    }
    return errorCount() == errorsBefore ? Result::Success : Result::SendMessageRefused;
}

} // namespace trimbelo::midi
