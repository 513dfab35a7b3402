#pragma once

#include "device/Clock.h"

#include <functional>
#include <list>
#include <map>
#include <vector>

namespace trimbelo {

// A clock whose time stands still while any of its threads runs, and jumps to the next
// deadline (or scheduled action) when all of them wait. Tests of time-outs, resends, late
// replies and the wire model run with it in microseconds and in a fixed order. The
// thread that creates it counts as one of its threads; others announce themselves with
// threadStarted() and threadFinished().
class FakeClock : public Clock {
public:
    FakeClock();

    TimePoint now() const override;
    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                   TimePoint deadline, const std::function<bool()>& ready) override;
    void notifyAll(std::condition_variable& cv) override;
    void threadStarted() override;
    void threadFinished() override;

    // Runs action, with no lock held, on the thread that moves time to at or past it.
    void schedule(TimePoint at, std::function<void()> action);
    // Moves time on by hand (from a thread that is not waiting), running what falls due.
    void advance(Duration by);

private:
    struct Waiter {
        std::condition_variable* cv = nullptr;
        TimePoint deadline;
        bool released = false;
    };

    // With mutex_ held: moves time to the earliest deadline or action, releases the
    // waiters that are due and hands back the actions to run.
    std::vector<std::function<void()>> stepLocked(Waiter* self);
    std::vector<std::function<void()>> takeDueActionsLocked();
    void releaseLocked(Waiter& w);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    TimePoint now_;
    int threads_ = 1;
    int waiting_ = 0;
    std::list<Waiter*> waiters_;
    std::multimap<TimePoint, std::function<void()>> actions_;
};

} // namespace trimbelo
