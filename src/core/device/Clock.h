#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace trimbelo {

// Time for the exchange and the virtual box, injected so that tests of time-outs, resends
// and late replies run in microseconds. Every timed wait and every wake-up of such a wait
// goes through the clock: a fake clock moves its time on only when all its threads wait.
class Clock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;

    virtual TimePoint now() const = 0;

    // Waits on cv (lock held on entry and on return) until ready() or the deadline;
    // TimePoint::max() waits without a deadline. Gives ready() as last seen.
    virtual bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                           TimePoint deadline, const std::function<bool()>& ready) = 0;

    // Wakes the waits on cv. Call it with the mutex of the wait held, after changing what
    // ready() looks at.
    virtual void notifyAll(std::condition_variable& cv) = 0;

    // A thread other than the caller's that waits through this clock says when it starts
    // and when it ends (the virtual box's thread).
    virtual void threadStarted() {}
    virtual void threadFinished() {}
};

// The real clock.
class SteadyClock : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                   TimePoint deadline, const std::function<bool()>& ready) override;
    void notifyAll(std::condition_variable& cv) override { cv.notify_all(); }
};

} // namespace trimbelo
