#pragma once

#include "device/Clock.h"

namespace trimbelo::wasm {

// The page's clock: now() is its time, a wait suspends the module until a reply wakes it
// or the page's timer reaches the deadline. The core is on one thread here: the lock is let
// go while suspended, so that a reply arriving meanwhile can be taken.
class JsClock : public Clock {
public:
    explicit JsClock(int session) : session_(session) {}

    TimePoint now() const override;
    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                   TimePoint deadline, const std::function<bool()>& ready) override;
    void notifyAll(std::condition_variable& cv) override;

private:
    int session_;
};

} // namespace trimbelo::wasm
