#pragma once

#include "common/ResultCodes.h"
#include "device/Clock.h"
#include "device/ExchangeTiming.h"
#include "device/Protocol.h"
#include "device/Transport.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>

namespace trimbelo {

// The request/reply exchange with the box over a transport. One request at a time, from
// one thread; the reply is handed over from the receiving thread under a mutex.
class BoxConnection {
public:
    BoxConnection(Transport& transport, Clock& clock, ExchangeTiming timing = kBoxTiming);
    ~BoxConnection();
    BoxConnection(const BoxConnection&) = delete;
    BoxConnection& operator=(const BoxConnection&) = delete;

    // Sends the request and waits replyWait for a message with the expected command and
    // length, resending up to maxResends times. Success when it came (then lastReply()
    // holds it), Failed otherwise. The reply state is cleared before every send.
    Result exchange(std::span<const std::uint8_t> request, ExpectedReply expected);

    // LastReply: the message that ended the last successful exchange.
    const Bytes& lastReply() const { return lastReply_; }
    // Resends the last exchange needed.
    int lastResends() const { return lastResends_; }
    // Messages dropped because no request was waiting for them.
    int discardedReplies() const;

    Clock& clock() { return clock_; }
    const ExchangeTiming& timing() const { return timing_; }

private:
    void onReceive(std::span<const std::uint8_t> message);
    // The stale-reply rule: waits until the line has been quiet for settleAfterResend.
    void settle();

    Transport& transport_;
    Clock& clock_;
    ExchangeTiming timing_;

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    // Guarded by mutex_.
    bool armed_ = false;
    bool taken_ = false;
    ExpectedReply expected_;
    Bytes received_;
    bool settleNeeded_ = false;
    Clock::TimePoint quietSince_{};
    int discarded_ = 0;

    // The requesting thread's own.
    Bytes lastReply_;
    int lastResends_ = 0;
};

} // namespace trimbelo
