#pragma once

#include <chrono>

namespace trimbelo {

// The audition dialog's time-out timer. It fires periodically, like a window timer; on
// every notice its owner calls AuditionPlayer::playLevel(kTimeoutCode), and the players
// stop it at the first one.
class AuditionTimer {
public:
    virtual ~AuditionTimer() = default;
    // Starts the timer, replacing a running one.
    virtual void start(std::chrono::milliseconds period) = 0;
    virtual void stop() = 0;
};

} // namespace trimbelo
