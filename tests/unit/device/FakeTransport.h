#pragma once

#include "device/Protocol.h"
#include "device/Transport.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace trimbelo::testing {

// A transport that answers on the sending thread, as the test script says. With
// stagingLine it also stages as our JACK client does: the staged request is sent as a
// delivered message passes its checks, before the exchange sees that message; messages
// delivered meanwhile (the replies to it) follow in their order.
class FakeTransport : public Transport {
public:
    // Called for every send with the request and the number of earlier sends.
    std::function<void(std::span<const std::uint8_t>, int)> onSend;
    // What every send gives (the output's state).
    Result sendResult = Result::Success;
    bool stagingLine = false;

    Result send(std::span<const std::uint8_t> message) override {
        sent.emplace_back(message.begin(), message.end());
        if (onSend) {
            onSend(message, static_cast<int>(sent.size()) - 1);
        }
        return sendResult;
    }
    void setReceiveCallback(ReceiveCallback cb) override { callback = std::move(cb); }

    bool stage(std::span<const std::uint8_t> request, ExpectedReply after) override {
        if (!stagingLine || staged_) {
            return false;
        }
        staged_.emplace(request.begin(), request.end());
        after_ = after;
        gone_ = false;
        return true;
    }
    bool withdrawStaged() override {
        const bool gone = gone_;
        staged_.reset();
        gone_ = false;
        return gone;
    }

    void deliver(const Bytes& message) {
        pending_.push_back(message);
        if (delivering_) {
            return;
        }
        delivering_ = true;
        while (!pending_.empty()) {
            const Bytes next = pending_.front();
            pending_.pop_front();
            if (staged_ && !gone_ && checkReply(next, after_).ok()) {
                gone_ = true;
                ++stagedSent;
                send(*staged_);
            }
            if (callback) {
                callback(next);
            }
        }
        delivering_ = false;
    }

    std::vector<Bytes> sent;
    int stagedSent = 0;
    ReceiveCallback callback;

private:
    std::optional<Bytes> staged_;
    ExpectedReply after_;
    bool gone_ = false;
    std::deque<Bytes> pending_;
    bool delivering_ = false;
};

} // namespace trimbelo::testing
