/*
 * Waits on a condition variable until a predicate holds, with an untimed wait when the deadline is
 * TimePoint::max().
 */
#include "device/Clock.h"

namespace trimbelo {

bool SteadyClock::waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                            TimePoint deadline, const std::function<bool()>& ready) {
    if (deadline == TimePoint::max()) {
        cv.wait(lock, ready);
        return true;
    }
    return cv.wait_until(lock, deadline, ready);
}

} // namespace trimbelo
