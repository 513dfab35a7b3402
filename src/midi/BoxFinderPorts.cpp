/*
 * Gives the box search its ports by index. The lists returned by inputs() and outputs() are kept,
 * and listen() and send() look indices up in them, so listing must come first; before that,
 * nothing is heard and every send is refused.
 */
#include "BoxFinderPorts.h"

namespace trimbelo::midi {

namespace {
constexpr char kFindInPort[] = "find in";
constexpr char kFindOutPort[] = "find out";
} // namespace

BoxFinderPorts::BoxFinderPorts(MidiApi api, std::string clientName)
    : api_(api), clientName_(std::move(clientName)) {}

BoxFinderPorts::~BoxFinderPorts() {
    stopListening();
}

std::vector<std::string> BoxFinderPorts::inputs() {
    MidiInputPort lister(api_, clientName_);
    inputNames_ = lister.portNames();
    return inputNames_;
}

std::vector<std::string> BoxFinderPorts::outputs() {
    MidiOutputPort lister(api_, clientName_);
    outputNames_ = lister.portNames();
    return outputNames_;
}

// The receiver gets the index from the input list, not from the ports that opened: if input 1 of
// three fails, the others still report as 0 and 2.
void BoxFinderPorts::listen(Receiver receiver) {
    stopListening();
    for (std::size_t i = 0; i < inputNames_.size(); ++i) {
        auto port = std::make_unique<MidiInputPort>(api_, clientName_);
        // A port that cannot be opened (gone since it was listed) is simply not heard.
        if (port->open(
                inputNames_[i],
                [receiver, i](std::span<const std::uint8_t> message) { receiver(i, message); },
                IgnoreTypes{.sysEx = false, .timing = true, .sensing = true}, kFindInPort)) {
            listening_.push_back(std::move(port));
        }
    }
}

// Lets go of the output too, so the next send opens its port afresh.
void BoxFinderPorts::stopListening() {
    for (auto& port : listening_) {
        port->close();
    }
    listening_.clear();
    output_.reset();
}

Result BoxFinderPorts::send(std::size_t output, std::span<const std::uint8_t> message) {
    if (output >= outputNames_.size()) {
        return Result::SendDeviceNotOpen;
    }
    // Repeated sends to one output reuse the open port; another index replaces it. A failed open
    // leaves none, so the next send tries again.
    if (!output_ || outputIndex_ != output) {
        output_ = std::make_unique<MidiOutputPort>(api_, clientName_);
        outputIndex_ = output;
        if (!output_->open(outputNames_[output], kFindOutPort)) {
            output_.reset();
            return Result::SendDeviceNotOpen;
        }
    }
    return output_->send(message);
}

} // namespace trimbelo::midi
