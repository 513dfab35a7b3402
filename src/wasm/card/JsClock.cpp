#include "JsClock.h"

#include "JsCalls.h"
#include "PageTime.h"

namespace trimbelo::wasm {

Clock::TimePoint JsClock::now() const {
    return fromPageMilliseconds(js::now(session_));
}

bool JsClock::waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable&,
                        TimePoint deadline, const std::function<bool()>& ready) {
    while (!ready()) {
        if (now() >= deadline) {
            return false;
        }
        lock.unlock();
        js::wait(session_, toPageMilliseconds(deadline));
        lock.lock();
    }
    return true;
}

void JsClock::notifyAll(std::condition_variable&) {
    js::wake(session_);
}

} // namespace trimbelo::wasm
