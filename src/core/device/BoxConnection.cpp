#include "device/BoxConnection.h"

#include <algorithm>

namespace trimbelo {

BoxConnection::BoxConnection(Transport& transport, Clock& clock, ExchangeTiming timing)
    : transport_(transport), clock_(clock), timing_(timing) {
    transport_.setReceiveCallback(
        [this](std::span<const std::uint8_t> message) { onReceive(message); });
}

BoxConnection::~BoxConnection() {
    transport_.setReceiveCallback({});
}

int BoxConnection::discardedReplies() const {
    std::lock_guard g(mutex_);
    return discarded_;
}

void BoxConnection::onReceive(std::span<const std::uint8_t> message) {
    std::lock_guard g(mutex_);
    if (armed_) {
        if (matchesExpected(message, expected_)) {
            received_.assign(message.begin(), message.end());
            taken_ = true;
            armed_ = false;
            clock_.notifyAll(cv_);
        }
        return;
    }
    // Nobody waits: a late or duplicate reply. The next request waits for quiet.
    ++discarded_;
    settleNeeded_ = true;
    quietSince_ = clock_.now();
    clock_.notifyAll(cv_);
}

void BoxConnection::settle() {
    for (;;) {
        transport_.flushReceived();
        std::unique_lock lock(mutex_);
        if (!settleNeeded_) {
            return;
        }
        const Clock::TimePoint deadline = quietSince_ + timing_.settleAfterResend;
        if (clock_.now() >= deadline) {
            settleNeeded_ = false;
            return;
        }
        clock_.waitUntil(lock, cv_, deadline, [] { return false; });
    }
}

Result BoxConnection::exchange(std::span<const std::uint8_t> request, ExpectedReply expected) {
    settle();
    for (int sends = 0;; ++sends) {
        {
            std::lock_guard g(mutex_);
            expected_ = expected;
            received_.clear();
            taken_ = false;
            armed_ = true;
        }
        transport_.send(request); // a request that does not go out draws no reply

        std::unique_lock lock(mutex_);
        const Clock::TimePoint deadline = clock_.now() + timing_.replyWait;
        clock_.waitUntil(lock, cv_, deadline, [this] { return taken_; });
        if (!taken_) {
            // A reply due at the deadline itself still counts.
            lock.unlock();
            transport_.flushReceived();
            lock.lock();
        }
        if (taken_ || sends == timing_.maxResends) {
            armed_ = false;
            lastResends_ = sends;
            if (sends > 0) {
                // Replies to the other sends may still be on their way.
                settleNeeded_ = true;
                quietSince_ = clock_.now();
            }
            if (!taken_) {
                return Result::Failed;
            }
            lastReply_ = received_;
            return Result::Success;
        }
    }
}

} // namespace trimbelo
