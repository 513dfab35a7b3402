#include "MidiInputPort.h"

#include "JackClientLock.h"
#include "RtApi.h"
#include "common/CallbackGuard.h"

#include <optional>

namespace trimbelo::midi {

MidiInputPort::MidiInputPort(MidiApi api, const std::string& clientName)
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
        in_ = std::make_unique<RtMidiIn>(toRtApi(api), clientName);
        adopt(in_.get());
    } catch (const RtMidiError& e) {
        recordError(e.getMessage());
    }
}

MidiInputPort::~MidiInputPort() {
    MidiInputPort::close();
    // and closes it here, in the server's turn.
    std::optional<JackClientLock> turn;
    if (api() == MidiApi::Jack) {
        turn.emplace(JackClientLock::ServerTurn{});
    }
    in_.reset();
}

void MidiInputPort::onMessage(double, std::vector<unsigned char>* message, void* self) {
    auto* port = static_cast<MidiInputPort*>(self);
    if (message == nullptr || message->empty()) {
        return;
    }
    // Held for the whole call, so a receiver must not open this port again: prepare() would wait
    // for the same mutex.
    const std::lock_guard lock(port->receiverMutex_);
    if (port->receiver_) {
        callGuarded(
            [&] {
                port->receiver_(std::span<const std::uint8_t>(message->data(), message->size()));
            },
            [port](std::string_view what) {
                port->recordError("the receiver of a MIDI message failed: " + std::string(what));
            });
    }
}

void MidiInputPort::prepare(Receiver receiver, IgnoreTypes ignore) {
    // Closing first cancels the earlier callback, so no message of the old connection reaches the
    // new receiver, and RtMidi, which accepts one callback at a time, takes the one set below.
    close();
    {
        const std::lock_guard lock(receiverMutex_);
        receiver_ = std::move(receiver);
    }
    if (in_) {
        in_->ignoreTypes(ignore.sysEx, ignore.timing, ignore.sensing);
        in_->setCallback(&MidiInputPort::onMessage, this);
        callbackSet_ = true;
    }
}

bool MidiInputPort::open(std::size_t index, Receiver receiver, IgnoreTypes ignore,
                         const std::string& ownPortName) {
    prepare(std::move(receiver), ignore);
    return openListed(index, ownPortName);
}

bool MidiInputPort::open(const std::string& name, Receiver receiver, IgnoreTypes ignore,
                         const std::string& ownPortName) {
    prepare(std::move(receiver), ignore);
    return openNamed(name, ownPortName);
}

bool MidiInputPort::openVirtual(const std::string& portName, Receiver receiver,
                                IgnoreTypes ignore) {
    prepare(std::move(receiver), ignore);
    return openVirtualPort(portName);
}

void MidiInputPort::close() {
    MidiPort::close();
    if (in_ && callbackSet_) {
        // Cleared before the cancel, so that a second close(), such as the destructor's, does not
        // cancel again; RtMidi reports an error when no callback is set.
        callbackSet_ = false;
        try {
            in_->cancelCallback();
        } catch (const RtMidiError& e) {
            recordError(e.getMessage());
        }
    }
}

} // namespace trimbelo::midi
