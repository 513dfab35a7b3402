/*
 * Simulated time for threads that wait on each other. It moves only through advance(), or when
 * waiting_ reaches threads_ inside waitUntil(), and then jumps straight to the earliest deadline
 * or scheduled action. mutex_ guards the time, the waiters and the actions, while due actions run
 * after it is released.
 */
#include "FakeClock.h"

#include <algorithm>

namespace trimbelo {

FakeClock::FakeClock() : now_(TimePoint{} + std::chrono::hours(1)) {}

Clock::TimePoint FakeClock::now() const {
    std::lock_guard g(mutex_);
    return now_;
}

void FakeClock::releaseLocked(Waiter& w) {
    // A waiter can be notified and reach its deadline before it wakes; the flag keeps waiting_
    // from dropping twice.
    if (!w.released) {
        w.released = true;
        --waiting_;
    }
}

std::vector<std::function<void()>> FakeClock::takeDueActionsLocked() {
    std::vector<std::function<void()>> due;
    while (!actions_.empty() && actions_.begin()->first <= now_) {
        due.push_back(std::move(actions_.begin()->second));
        actions_.erase(actions_.begin());
    }
    return due;
}

std::vector<std::function<void()>> FakeClock::stepLocked(Waiter* self) {
    TimePoint next = TimePoint::max();
    for (const Waiter* w : waiters_) {
        if (!w->released) {
            next = std::min(next, w->deadline);
        }
    }
    if (!actions_.empty()) {
        next = std::min(next, actions_.begin()->first);
    }
    if (next == TimePoint::max()) {
        return {}; // every thread waits for ever: nothing can move
    }
    // An action scheduled in the past must not turn time back: at 10 with an action for 7, time
    // stays 10 and the action is due.
    now_ = std::max(now_, next);
    for (Waiter* w : waiters_) {
        if (w->deadline <= now_) {
            releaseLocked(*w);
        }
    }
    auto due = takeDueActionsLocked();
    if (!due.empty() && self != nullptr) {
        releaseLocked(*self); // this thread runs them, so it no longer waits
    }
    wake_.notify_all();
    return due;
}

bool FakeClock::waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                          TimePoint deadline, const std::function<bool()>& ready) {
    for (;;) {
        if (ready()) {
            return true;
        }
        Waiter w;
        w.cv = &cv;
        w.deadline = deadline;
        {
            std::lock_guard g(mutex_);
            if (now_ >= deadline) {
                return false;
            }
            // Registered while the caller's lock is still held, so a notifyAll() after a change
            // made under that lock finds this waiter.
            waiters_.push_back(&w);
            ++waiting_;
        }
        lock.unlock();
        std::vector<std::function<void()>> due;
        {
            std::unique_lock g(mutex_);
            while (!w.released) {
                // The last thread to block moves time for all: with two threads, the first sleeps
                // at a count of 1 and the second steps at 2.
                if (waiting_ == threads_) {
                    due = stepLocked(&w);
                    if (!due.empty()) {
                        break;
                    }
                    if (w.released) {
                        break;
                    }
                }
                wake_.wait(g);
            }
            // w lives on this stack frame, so the list must drop it before the iteration ends.
            waiters_.remove(&w);
        }
        for (auto& action : due) {
            action();
        }
        lock.lock();
    }
}

void FakeClock::notifyAll(std::condition_variable& cv) {
    std::lock_guard g(mutex_);
    for (Waiter* w : waiters_) {
        if (w->cv == &cv) {
            releaseLocked(*w);
        }
    }
    wake_.notify_all();
}

void FakeClock::threadStarted() {
    std::lock_guard g(mutex_);
    ++threads_;
    wake_.notify_all();
}

void FakeClock::threadFinished() {
    std::lock_guard g(mutex_);
    --threads_;
    // One thread fewer may make the counts equal, so the sleepers must check again.
    wake_.notify_all();
}

void FakeClock::schedule(TimePoint at, std::function<void()> action) {
    std::lock_guard g(mutex_);
    actions_.emplace(at, std::move(action));
}

void FakeClock::advance(Duration by) {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard g(mutex_);
        // Jumps in one go: an action due after 5 sees the full 20 of advance(20).
        now_ += by;
        for (Waiter* w : waiters_) {
            if (w->deadline <= now_) {
                releaseLocked(*w);
            }
        }
        due = takeDueActionsLocked();
        wake_.notify_all();
    }
    for (auto& action : due) {
        action();
    }
}

} // namespace trimbelo
