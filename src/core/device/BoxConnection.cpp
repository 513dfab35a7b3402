#include "device/BoxConnection.h"

#include <algorithm>

namespace trimbelo {

// Why a watched transfer's replies are its own.
//
// Replies carry no address, so the proof comes from the stream. The link may lose a reply,
// delay it (never later than lateReplyLimit after its send) or repeat it (the copy within
// repeatWithin of the original); the box sends nothing unasked. A request is armed from
// just before its send until it takes the first message of the awaited kind.
//
// Fast: no wait between requests. The stream is clean when every message that arrived
// was taken, and nothing arrives in quietAfterTransfer after the last one. Then exchange
// k took r(k), its own reply, or a copy of an earlier one: nothing else can arrive after
// send k (later requests are not sent yet; an earlier reply that was not taken would have
// arrived unarmed or unmatched). A copy taken by k leaves r(k) to arrive later: untaken
// (caught), or taken by k+1 and so on along the chain until the last reply arrives after
// the last exchange (caught by the closing quiet time). A resend leaves replies on their
// way that any later request could take, so after an exchange that was resent the next
// request waits for them as the careful run does (below), and what arrives meanwhile must
// be a copy of the reply taken. Not caught: a copy taken by k while r(k) itself is lost,
// or later than the closing quiet time (a loss and a repeat at the same request).
//
// Careful: before each request the input must have been quiet for repeatWithin, so every
// copy of an earlier reply is in; after an exchange that needed resends, until
// lateReplyLimit after its last send, or until each of its sends has drawn a reply that
// cannot be a copy (one more than repeatWithin after the message before it). An input that
// is still not quiet when every reply must have come is a second sender. So after
// send k only replies to request k can arrive: the one taken is its own. What arrives
// between requests must be a byte-for-byte copy of the last reply taken; anything else,
// or a message of another kind while a request is armed, is a second sender (another
// program asking the box) and makes the run unmatched. Even a copy later than
// repeatWithin is caught unless the true reply is also lost: the true one then arrives
// between requests and differs (or holds the same bytes, which is harmless).
//
// Another program asking alike (write replies are all alike) in step with us looks like a
// link that repeats every reply: each of its replies comes within repeatWithin of ours,
// since we send only after that much quiet. So the careful write reads the card back
// (CardOperations), and the card then holds one program's blocks, not both. Before the
// careful run, what arrives while the fast run's last replies are waited out is counted:
// more than those sends can draw is another program, which could otherwise finish a whole
// transfer of its own in that wait and leave two programs reporting success.
//
// Ahead (fast only): the next request may be staged with the transport, which sends it as
// soon as a reply passes its checks, before this side has even seen that reply. It is
// armed when the reply that let it go is taken here, so its own reply, which comes after
// that one in the input's order, finds it armed: the stream looks as it would had it been
// sent at once after the take. A staged request whose exchange is resent is withdrawn
// first, so none goes ahead of a resent one; one that went ahead but is no longer awaited
// leaves a stray reply, waited out as after a resend.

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
    ++arrivals_;
    const Clock::TimePoint now = clock_.now();
    const bool mayBeRepeat = now - lastArrival_ <= timing_.repeatWithin;
    lastArrival_ = now;
    if (armed_) {
        if (matchesExpected(message, expected_)) {
            received_.assign(message.begin(), message.end());
            taken_ = true;
            armed_ = false;
            ++originals_;
            lastTaken_ = received_;
            resolveStagedLocked(message, now);
        } else if (watch_ != ReplyWatch::Off) {
            unmatched_ = true; // a sender we did not ask
        }
        clock_.notifyAll(cv_);
        return;
    }
    if (ahead_ == Ahead::Armed) {
        if (matchesExpected(message, aheadExpected_)) {
            aheadReceived_.assign(message.begin(), message.end());
            ahead_ = Ahead::Taken;
            lastTaken_ = aheadReceived_;
        } else if (watch_ != ReplyWatch::Off) {
            unmatched_ = true;
        }
        clock_.notifyAll(cv_);
        return;
    }
    // Nobody waits: a late or duplicate reply. The next request waits for quiet.
    ++discarded_;
    settleNeeded_ = true;
    quietSince_ = now;
    if (watch_ == ReplyWatch::Fast && !lateWait_) {
        unmatched_ = true;
    } else if (watch_ != ReplyWatch::Off) {
        if (!std::equal(message.begin(), message.end(), lastTaken_.begin(), lastTaken_.end())) {
            unmatched_ = true;
        } else if (!mayBeRepeat) {
            ++originals_;
        }
    }
    clock_.notifyAll(cv_);
}

void BoxConnection::resolveStagedLocked(std::span<const std::uint8_t> reply, Clock::TimePoint now) {
    if (ahead_ == Ahead::Staged) {
        ahead_ = transport_.withdrawStaged() ? Ahead::Gone : Ahead::None;
    }
    if (ahead_ != Ahead::Gone) {
        return;
    }
    if (checkReply(reply, expected_).ok()) {
        ahead_ = Ahead::Armed;
        lastSend_ = now;
    } else {
        dropAheadLocked(); // let go by another message than the one taken
    }
}

void BoxConnection::dropAheadLocked() {
    if (ahead_ == Ahead::Staged && !transport_.withdrawStaged()) {
        ahead_ = Ahead::None;
    }
    if (ahead_ == Ahead::Staged || ahead_ == Ahead::Gone || ahead_ == Ahead::Armed) {
        settleNeeded_ = true;
        quietSince_ = std::max(quietSince_, clock_.now());
        lastSend_ = std::max(lastSend_, clock_.now());
    }
    ahead_ = Ahead::None;
}

void BoxConnection::stageLocked(const Next& next) {
    if (next.request.empty() || taken_ || ahead_ != Ahead::None) {
        return;
    }
    if (transport_.stage(next.request, expected_)) {
        ahead_ = Ahead::Staged;
        aheadRequest_.assign(next.request.begin(), next.request.end());
        aheadExpected_ = next.expected;
    }
}

void BoxConnection::waitOut(const std::function<Clock::TimePoint()>& deadline) {
    for (;;) {
        transport_.flushReceived();
        std::unique_lock lock(mutex_);
        const Clock::TimePoint until = deadline();
        if (clock_.now() >= until) {
            return;
        }
        clock_.waitUntil(lock, cv_, until, [&] { return deadline() != until; });
    }
}

void BoxConnection::settle() {
    waitOut([this] {
        return settleNeeded_ ? quietSince_ + timing_.settleAfterResend : Clock::TimePoint::min();
    });
    std::lock_guard g(mutex_);
    settleNeeded_ = false;
}

Clock::TimePoint BoxConnection::lastReplyDueLocked() const {
    return lastSend_ + timing_.lateReplyLimit() + timing_.repeatWithin;
}

Clock::TimePoint BoxConnection::carefulDeadlineLocked() const {
    if (unmatched_) {
        return Clock::TimePoint::min();
    }
    Clock::TimePoint deadline = lastArrival_ + timing_.repeatWithin;
    if (originals_ < sends_) {
        deadline = std::max(deadline, lastSend_ + timing_.lateReplyLimit());
    }
    return std::min(deadline, lastReplyDueLocked());
}

void BoxConnection::lateRepliesWait() {
    bool resent = false;
    {
        std::lock_guard g(mutex_);
        resent = lateWait_;
    }
    if (resent) {
        carefulWait();
        std::lock_guard g(mutex_);
        lateWait_ = false;
    }
}

void BoxConnection::carefulWait() {
    waitOut([this] { return carefulDeadlineLocked(); });
    std::lock_guard g(mutex_);
    if (clock_.now() < lastArrival_ + timing_.repeatWithin) {
        unmatched_ = true; // still not quiet when every reply is due: someone else talks
    }
}

void BoxConnection::watchReplies(ReplyWatch mode) {
    {
        std::lock_guard g(mutex_);
        dropAheadLocked();
        watch_ = ReplyWatch::Off;
    }
    bool foreign = false;
    if (mode == ReplyWatch::Careful) {
        // Whatever the earlier requests may still draw comes now or never: the replies to
        // the last exchange's sends (and one that a copy pushed along), each perhaps
        // repeated. More than that is another program talking to the box meanwhile, which
        // could otherwise finish its own transfer unseen before ours starts again.
        int before = 0;
        int owed = 0;
        {
            std::lock_guard g(mutex_);
            before = arrivals_;
            owed = 2 * (sends_ + 1);
        }
        waitOut([this] {
            return std::min(
                std::max(lastSend_ + timing_.lateReplyLimit(), lastArrival_ + timing_.repeatWithin),
                lastReplyDueLocked());
        });
        std::lock_guard g(mutex_);
        foreign = arrivals_ - before > owed;
    } else {
        settle();
    }
    std::lock_guard g(mutex_);
    watch_ = mode;
    unmatched_ = foreign;
    settleNeeded_ = false;
    lastTaken_.clear();
    sends_ = 0;
    originals_ = 0;
    lateWait_ = false;
}

bool BoxConnection::endWatch() {
    ReplyWatch mode;
    {
        std::lock_guard g(mutex_);
        dropAheadLocked();
        mode = watch_;
    }
    if (mode == ReplyWatch::Fast) {
        lateRepliesWait();
        const Clock::TimePoint end = clock_.now() + timing_.quietAfterTransfer;
        waitOut([this, end] { return unmatched_ ? Clock::TimePoint::min() : end; });
    } else if (mode == ReplyWatch::Careful) {
        carefulWait();
    }
    std::lock_guard g(mutex_);
    watch_ = ReplyWatch::Off;
    if (mode == ReplyWatch::Careful && !unmatched_) {
        settleNeeded_ = false; // the careful wait has had its quiet time
    }
    return !unmatched_;
}

void BoxConnection::stopWatch() {
    std::lock_guard g(mutex_);
    dropAheadLocked();
    watch_ = ReplyWatch::Off;
}

namespace {

// Sends that fail before anything reaches the MIDI system; a refused message may be a
// passing fault of the system and is resent like a lost one.
bool sendCannotSucceed(Result sent) {
    return sent == Result::SendDeviceNotOpen || sent == Result::SendNoData ||
           sent == Result::SendZeroLength;
}

} // namespace

Result BoxConnection::exchange(std::span<const std::uint8_t> request, ExpectedReply expected,
                               Next next) {
    ReplyWatch mode;
    bool wentAhead = false; // the request went out with the last reply
    {
        std::lock_guard g(mutex_);
        mode = watch_;
        wentAhead =
            mode == ReplyWatch::Fast && (ahead_ == Ahead::Armed || ahead_ == Ahead::Taken) &&
            aheadExpected_ == expected &&
            std::equal(request.begin(), request.end(), aheadRequest_.begin(), aheadRequest_.end());
        if (!wentAhead) {
            dropAheadLocked();
        }
    }
    if (wentAhead) {
        // Sent without a wait, as the fast run sends every request.
    } else if (mode == ReplyWatch::Off) {
        settle();
    } else if (mode == ReplyWatch::Careful) {
        carefulWait();
    } else {
        lateRepliesWait();
    }
    {
        std::lock_guard g(mutex_);
        if (mode != ReplyWatch::Off && unmatched_) {
            // A request that went ahead still draws its reply (and perhaps a copy): within
            // what the careful count allows for the one send before it.
            dropAheadLocked();
            return Result::RepliesUnmatched;
        }
        sends_ = 0;
        originals_ = 0;
    }
    for (int sends = 0;; ++sends) {
        {
            std::lock_guard g(mutex_);
            expected_ = expected;
            received_.clear();
            taken_ = false;
            armed_ = true;
            ++sends_;
            lateWait_ = mode == ReplyWatch::Fast && sends_ > 1;
            if (sends == 0 && wentAhead) {
                if (ahead_ == Ahead::Taken) {
                    received_ = aheadReceived_;
                    taken_ = true;
                    armed_ = false;
                    ++originals_;
                }
                ahead_ = Ahead::None;
            }
        }
        if (sends > 0 || !wentAhead) {
            const Result sent = transport_.send(request);
            if (sendCannotSucceed(sent)) {
                // Nothing went out and a resend would fare no better: no reply to wait for.
                std::lock_guard g(mutex_);
                armed_ = false;
                return sent;
            }
            std::lock_guard g(mutex_);
            lastSend_ = clock_.now();
        }
        if (sends == 0 && mode == ReplyWatch::Fast) {
            std::lock_guard g(mutex_);
            stageLocked(next);
        }

        std::unique_lock lock(mutex_);
        const Clock::TimePoint deadline = clock_.now() + timing_.replyWait;
        clock_.waitUntil(lock, cv_, deadline, [this] { return taken_; });
        if (!taken_ && ahead_ == Ahead::Staged) {
            // No resend goes out behind a request sent ahead of it.
            ahead_ = transport_.withdrawStaged() ? Ahead::Gone : Ahead::None;
            if (ahead_ == Ahead::Gone) {
                // A reply let it go: it is on its way here.
                clock_.waitUntil(lock, cv_, clock_.now() + timing_.replyWait,
                                 [this] { return taken_; });
            }
        }
        if (!taken_) {
            // A reply due at the deadline itself still counts.
            lock.unlock();
            transport_.flushReceived();
            lock.lock();
        }
        if (!taken_) {
            dropAheadLocked();
        }
        if (taken_ || sends == timing_.maxResends) {
            armed_ = false;
            lastResends_ = sends;
            if (sends > 0 || !taken_) {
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
