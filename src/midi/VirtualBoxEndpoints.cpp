/*
 * Input and Output share one box and one error text, with an open flag each. Opening either goes
 * through made, which builds the box once and hooks its replies to onReply. Closing one only
 * clears its flag, so the box lives on until release or destruction.
 */
#include "VirtualBoxEndpoints.h"

#include "VirtualTrimbelo.h"

#include "common/CallbackGuard.h"

namespace trimbelo::midi {

VirtualBoxEndpoints::VirtualBoxEndpoints(std::string cardPath, CommsReceiver receiver)
    : cardPath_(std::move(cardPath)), receiver_(std::move(receiver)) {}

VirtualBoxEndpoints::~VirtualBoxEndpoints() {
    release();
}

void VirtualBoxEndpoints::release() {
    // The flags drop before the box goes, so a reply that arrives while it is torn down stops at
    // the check in onReply.
    inputOpen_ = false;
    outputOpen_ = false;
    box_.reset();
}

VirtualTrimbelo* VirtualBoxEndpoints::made() {
    if (!box_) {
        auto opened = VirtualTrimbelo::open(cardPath_);
        if (auto* why = std::get_if<std::string>(&opened)) {
            // box_ stays null after a refusal, so the next open tries the file again; the text
            // stays until another refusal replaces it.
            error_ = *why;
            return nullptr;
        }
        box_ = std::move(std::get<std::unique_ptr<VirtualTrimbelo>>(opened));
        box_->box().setReceiveCallback(
            [this](std::span<const std::uint8_t> reply) { onReply(reply); });
    }
    return box_.get();
}

void VirtualBoxEndpoints::onReply(std::span<const std::uint8_t> reply) {
    if (!inputOpen_) {
        return;
    }
    // The box's thread ends the program if anything leaves it; a receiver that fails drops
    // the reply, which the exchange then resends for.
    callGuarded([&] { receiver_(reply); }, [this](std::string_view) { ++receiverFailures_; });
}

bool VirtualBoxEndpoints::Input::open(const std::string&) {
    ends_.inputOpen_ = ends_.made() != nullptr;
    return ends_.inputOpen_;
}

void VirtualBoxEndpoints::Input::flushReceived() {
    if (ends_.box_ && ends_.inputOpen_) {
        ends_.box_->box().flushReceived();
    }
}

bool VirtualBoxEndpoints::Output::open(const std::string&) {
    ends_.outputOpen_ = ends_.made() != nullptr;
    return ends_.outputOpen_;
}

Result VirtualBoxEndpoints::Output::send(std::span<const std::uint8_t> bytes) {
    if (!ends_.outputOpen_ || !ends_.box_) {
        return Result::SendDeviceNotOpen;
    }
    // The order decides the result: a default span has a null pointer and no length, and gives
    // SendNoData, not SendZeroLength.
    if (bytes.data() == nullptr) {
        return Result::SendNoData;
    }
    if (bytes.empty()) {
        return Result::SendZeroLength;
    }
    return ends_.box_->box().send(bytes);
}

} // namespace trimbelo::midi
