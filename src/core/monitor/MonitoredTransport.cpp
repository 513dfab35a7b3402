/*
 * Passes messages through to the inner transport, showing them to the observer first.
 */
#include "monitor/MonitoredTransport.h"

#include <utility>

namespace trimbelo {

Result MonitoredTransport::send(std::span<const std::uint8_t> message) {
    if (observer_.watching()) {
        observer_.observe(MidiRoute::Box, MidiDirection::Out, message);
    }
    return inner_.send(message);
}

void MonitoredTransport::setReceiveCallback(ReceiveCallback callback) {
    // An empty callback is passed on empty; wrapped, it would look set and fail when called.
    if (!callback) {
        inner_.setReceiveCallback({});
        return;
    }
    // The wrapper captures this, so this object must outlive its use by the inner transport.
    inner_.setReceiveCallback(
        [this, callback = std::move(callback)](std::span<const std::uint8_t> message) {
            if (observer_.watching()) {
                observer_.observe(MidiRoute::Box, MidiDirection::In, message);
            }
            callback(message);
        });
}

} // namespace trimbelo
