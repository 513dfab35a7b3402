#pragma once

#include <chrono>

namespace trimbelo {

// How a real-time callback wakes a normal thread without a lock or a futex: one
// non-blocking write to an eventfd (what PipeWire's own real-time loop signals with).
// signal() may be called on any thread; wait() on one thread at a time.
class RtWakeup {
public:
    RtWakeup();
    ~RtWakeup();
    RtWakeup(const RtWakeup&) = delete;
    RtWakeup& operator=(const RtWakeup&) = delete;

    void signal() noexcept;
    // Returns when signalled (the signals so far are used up) or after timeout; a negative
    // timeout waits for a signal alone.
    void wait(std::chrono::milliseconds timeout) noexcept;

private:
    int fd_ = -1;
};

} // namespace trimbelo
