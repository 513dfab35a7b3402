#pragma once

#include "common/ResultCodes.h"
#include "device/Clock.h"
#include "device/ExchangeTiming.h"
#include "device/Protocol.h"
#include "device/Transport.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>

namespace trimbelo {

// How the exchanges of a card transfer are watched (see BoxConnection.cpp for the rule).
enum class ReplyWatch {
    Off,     // single requests: the settle rule only
    Fast,    // as fast as the box answers; anything the stream cannot explain ends it
    Careful, // a quiet time before every request, so that every reply is its request's
};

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
    // holds it), Failed otherwise; a send that cannot go out (output not open, no bytes)
    // gives its own result at once. The reply state is cleared before every send. While a
    // watch is on, RepliesUnmatched, with nothing sent, once the stream has shown a reply
    // that cannot be matched to its request.
    //
    // next, when given, is the request that follows once this one's reply passes
    // checkReply. In a fast watch it is staged with the transport, which sends it as that
    // reply comes in; the exchange that follows with the same request then only waits for
    // its reply.
    struct Next {
        std::span<const std::uint8_t> request;
        ExpectedReply expected;
    };
    Result exchange(std::span<const std::uint8_t> request, ExpectedReply expected, Next next = {});

    // Watches the exchanges that follow. Careful first waits until every reply the
    // earlier requests may still draw has come or can no longer come.
    void watchReplies(ReplyWatch mode);
    // Ends the watch: waits its closing quiet time, then true when every reply taken
    // since watchReplies is shown to be its request's.
    bool endWatch();
    // Ends the watch at once (the operation ended otherwise).
    void stopWatch();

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
    // Waits until what the deadline gives (mutex_ held in it) has passed; a deadline that
    // moves meanwhile is followed.
    void waitOut(const std::function<Clock::TimePoint()>& deadline);
    // mutex_ held: when the next careful request may go out, and when every reply (and
    // its copies) to the requests sent so far must have come.
    Clock::TimePoint carefulDeadlineLocked() const;
    Clock::TimePoint lastReplyDueLocked() const;
    // The careful wait before a request and at the end.
    void carefulWait();
    // A fast run's wait after a resend: as careful.
    void lateRepliesWait();
    // mutex_ held. After a reply was taken: whether the staged request went out with it.
    void resolveStagedLocked(std::span<const std::uint8_t> reply, Clock::TimePoint now);
    // mutex_ held. A request that went ahead and is no longer awaited: its reply will be a
    // stray, which the next request waits out as after a resend.
    void dropAheadLocked();
    // mutex_ held, after the send: hands next to the transport.
    void stageLocked(const Next& next);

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
    Clock::TimePoint lastArrival_{};
    ReplyWatch watch_ = ReplyWatch::Off;
    bool unmatched_ = false;
    Bytes lastTaken_;       // careful: what a repeat arriving between requests must be
    int sends_ = 0;         // sends of the current (or last) exchange
    int originals_ = 0;     // its replies that cannot be repeats
    bool lateWait_ = false; // fast: the exchange was resent, its other replies may come
    Clock::TimePoint lastSend_{};
    int arrivals_ = 0; // every message, for the careful run's count of what its wait saw
    // The next request handed over ahead: staged with the transport, gone out with the
    // reply but not armed yet, armed, or with its reply taken.
    enum class Ahead { None, Staged, Gone, Armed, Taken };
    Ahead ahead_ = Ahead::None;
    Bytes aheadRequest_;
    ExpectedReply aheadExpected_;
    Bytes aheadReceived_;

    // The requesting thread's own.
    Bytes lastReply_;
    int lastResends_ = 0;
};

} // namespace trimbelo
