#include "device/VirtualBox.h"

namespace trimbelo {

VirtualBox::VirtualBox(Clock& clock, std::size_t cardSize) : clock_(clock), responder_(cardSize) {
    clock_.threadStarted();
    thread_ = std::thread([this] { run(); });
}

// Events still queued are dropped, as run() looks at stop_ before it takes one. The lock is
// released before the join because run() needs it to see stop_. A monitor or callback must not
// destroy the box: the thread would join itself.
VirtualBox::~VirtualBox() {
    {
        std::lock_guard g(mutex_);
        stop_ = true;
        clock_.notifyAll(cv_);
    }
    thread_.join();
}

Result VirtualBox::send(std::span<const std::uint8_t> message) {
    if (message.empty()) {
        return Result::SendZeroLength;
    }
    std::lock_guard g(mutex_);
    queueRequestLocked(message);
    clock_.notifyAll(cv_);
    return Result::Success;
}

void VirtualBox::queueRequestLocked(std::span<const std::uint8_t> message) {
    const Clock::TimePoint at = responder_.arrival(message.size(), clock_.now());
    events_.emplace(at, Event{true, Bytes(message.begin(), message.end())});
}

bool VirtualBox::stage(std::span<const std::uint8_t> request, ExpectedReply after) {
    std::lock_guard g(mutex_);
    if (!stagingLine_ || staged_) {
        return false;
    }
    staged_.emplace(request.begin(), request.end());
    stagedAfter_ = after;
    stagedGone_ = false;
    return true;
}

bool VirtualBox::withdrawStaged() {
    std::lock_guard g(mutex_);
    const bool gone = stagedGone_;
    staged_.reset();
    stagedGone_ = false;
    return gone;
}

void VirtualBox::setStagingLine(bool on) {
    std::lock_guard g(mutex_);
    stagingLine_ = on;
}

int VirtualBox::stagedSent() const {
    std::lock_guard g(mutex_);
    return stagedSent_;
}

// run() holds callbackMutex_ during the call, so once this returns the old callback is no longer
// running. For the same reason a callback must not call this itself.
void VirtualBox::setReceiveCallback(ReceiveCallback callback) {
    std::lock_guard g(callbackMutex_);
    callback_ = std::move(callback);
}

bool VirtualBox::dueLocked() const {
    return !events_.empty() && events_.begin()->first <= clock_.now();
}

// Waits only for what is due now: a late reply, or a message still on the modelled wire, stays
// queued. Called from the monitor or the callback it would wait for its own busy_ to clear.
void VirtualBox::flushReceived() {
    std::unique_lock lock(mutex_);
    clock_.waitUntil(lock, cv_, Clock::TimePoint::max(),
                     [this] { return stop_ || (!busy_ && !dueLocked()); });
}

void VirtualBox::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const Clock::TimePoint next =
            events_.empty() ? Clock::TimePoint::max() : events_.begin()->first;
        clock_.waitUntil(lock, cv_, next, [this, next] {
            return stop_ || dueLocked() || (!events_.empty() && events_.begin()->first < next);
        });
        if (stop_) {
            break;
        }
        if (!dueLocked()) {
            continue;
        }
        auto it = events_.begin();
        const Clock::TimePoint at = it->first;
        Event event = std::move(it->second);
        events_.erase(it);
        Monitor monitor = monitor_;
        if (event.incoming) {
            if (monitor) {
                busy_ = true;
                lock.unlock();
                monitor(Direction::Request, event.message);
                lock.lock();
                busy_ = false;
            }
            for (ScheduledReply& reply : responder_.respond(event.message, at)) {
                const Clock::TimePoint due = stagingLine_ ? reply.at + kStagingLineDelay : reply.at;
                events_.emplace(due, Event{false, std::move(reply.message)});
            }
        } else {
            if (staged_ && !stagedGone_ && checkReply(event.message, stagedAfter_).ok()) {
                queueRequestLocked(*staged_);
                stagedGone_ = true;
                ++stagedSent_;
            }
            busy_ = true;
            lock.unlock();
            if (monitor) {
                monitor(Direction::Reply, event.message);
            }
            {
                std::lock_guard g(callbackMutex_);
                if (callback_) {
                    callback_(event.message);
                }
            }
            lock.lock();
            busy_ = false;
        }
        clock_.notifyAll(cv_);
    }
    lock.unlock();
    clock_.threadFinished();
}

bool VirtualBox::insertCard(Bytes memory) {
    std::lock_guard g(mutex_);
    return responder_.insertCard(std::move(memory));
}

void VirtualBox::insertCard() {
    std::lock_guard g(mutex_);
    responder_.insertCard();
}

void VirtualBox::removeCard() {
    std::lock_guard g(mutex_);
    responder_.removeCard();
}

bool VirtualBox::hasCard() const {
    std::lock_guard g(mutex_);
    return responder_.hasCard();
}

Bytes VirtualBox::cardMemory() const {
    std::lock_guard g(mutex_);
    return responder_.cardMemory();
}

void VirtualBox::setCardCondition(CardCondition condition) {
    std::lock_guard g(mutex_);
    responder_.setCardCondition(condition);
}

void VirtualBox::setFirmware(std::uint8_t major, std::uint8_t minor) {
    std::lock_guard g(mutex_);
    responder_.setFirmware(major, minor);
}

void VirtualBox::setStatus5(std::uint8_t value) {
    std::lock_guard g(mutex_);
    responder_.setStatus5(value);
}

void VirtualBox::setFaults(const VirtualBoxFaults& faults) {
    std::lock_guard g(mutex_);
    responder_.setFaults(faults);
}

void VirtualBox::setMonitor(Monitor monitor) {
    std::lock_guard g(mutex_);
    monitor_ = std::move(monitor);
}

int VirtualBox::requestsReceived() const {
    std::lock_guard g(mutex_);
    return responder_.requestsReceived();
}

int VirtualBox::lastSelectedConfiguration() const {
    std::lock_guard g(mutex_);
    return responder_.lastSelectedConfiguration();
}

} // namespace trimbelo
