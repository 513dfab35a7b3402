#include "PortsBoxAccess.h"

#include "MidiPorts.h"

#include "common/Texts.h"

namespace trimbelo::midi {

PortsBoxAccess::PortsBoxAccess(MidiPorts& ports) : ports_(ports) {}

PortsBoxAccess::~PortsBoxAccess() = default;

std::optional<std::string> PortsBoxAccess::begin() {
    const DeviceLists& lists = ports_.devices();
    const std::uint32_t output = ports_.chosen().output;
    if (lists.isVirtualOutput(output)) {
        cardFile_ = std::make_unique<CardFileAccess>(ports_.virtualCardPath(), ports_.builtInBox());
        auto refused = cardFile_->begin();
        if (refused) {
            cardFile_.reset();
        }
        return refused;
    }
    if (output < lists.outputs.size()) {
        const MidiApi api = ports_.api();
        portLock_ = CardLock::tryTake(
            portLockKey(apiName(api), midiServerName(api), lists.outputs[output]));
        if (portLock_.busy()) {
            portLock_ = CardLock();
            return std::string(texts::kBoxBusy);
        }
    }
    return std::nullopt;
}

std::optional<std::string> PortsBoxAccess::commit() {
    return cardFile_ ? cardFile_->commit() : std::nullopt;
}

void PortsBoxAccess::end() {
    if (cardFile_) {
        cardFile_->end();
        cardFile_.reset();
    }
    portLock_ = CardLock();
    shortCycles_.reset();
}

void PortsBoxAccess::transferStarts() {
    if (ports_.api() == MidiApi::Jack && ports_.devices().isRealOutput(ports_.chosen().output)) {
        shortCycles_ = std::make_unique<ShortCycles>(ports_.clientName());
    }
}

void PortsBoxAccess::transferEnds() {
    shortCycles_.reset();
}

std::optional<std::string> PortsBoxAccess::readOnlyNotice() const {
    return cardFile_ ? cardFile_->readOnlyNotice() : std::nullopt;
}

} // namespace trimbelo::midi
