#pragma once

#include "device/Protocol.h"
#include "device/Transport.h"

#include <functional>
#include <vector>

namespace trimbelo::testing {

// A transport that answers on the sending thread, as the test script says.
class FakeTransport : public Transport {
public:
    // Called for every send with the request and the number of earlier sends.
    std::function<void(std::span<const std::uint8_t>, int)> onSend;
    // What every send gives (the output's state).
    Result sendResult = Result::Success;

    Result send(std::span<const std::uint8_t> message) override {
        sent.emplace_back(message.begin(), message.end());
        if (onSend) {
            onSend(message, static_cast<int>(sent.size()) - 1);
        }
        return sendResult;
    }
    void setReceiveCallback(ReceiveCallback cb) override { callback = std::move(cb); }

    void deliver(const Bytes& message) {
        if (callback) {
            callback(message);
        }
    }

    std::vector<Bytes> sent;
    ReceiveCallback callback;
};

} // namespace trimbelo::testing
