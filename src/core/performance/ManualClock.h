#pragma once

#include "device/Clock.h"

namespace trimbelo {

// A clock that stands where it is set: a scripted performance moves it from one line's
// time to the next, so that its time-outs fall due as they would have.
class ManualClock : public Clock {
public:
    TimePoint now() const override { return now_; }
    void set(TimePoint at) { now_ = at; }

    // Nothing waits on this clock's thread: a wait moves time to its deadline at once.
    bool waitUntil(std::unique_lock<std::mutex>&, std::condition_variable&, TimePoint deadline,
                   const std::function<bool()>& ready) override {
        if (!ready() && deadline != TimePoint::max() && deadline > now_) {
            now_ = deadline;
        }
        return ready();
    }
    void notifyAll(std::condition_variable& cv) override { cv.notify_all(); }

private:
    TimePoint now_{};
};

} // namespace trimbelo
